#pragma once

#include "nodes/node/nodeinput.h"

#include <QList>

#include <cstdint>
#include <span>
#include <vector>

class Node;

// The inputs of a block list in the order a cycle walks them, each with the output it reads, so
// that a cycle reads its values from a flat array instead of walking slots, lines and nets. Built
// for one wiring generation and one version of the list; only the thread that steps the list uses
// it, holding the list mutex and the sheet's net mutex.
class ReadPlan
{
public:
    bool isCurrent(unsigned listVersion) const;
    void rebuild(const QList<Node*>& nodes, unsigned listVersion);
    void clear();
    // The inputs of the list's block at `index`.
    std::span<const NodeInput> inputsOf(qsizetype index) const
    {
        return {m_inputs.data() + m_first[std::size_t(index)], m_inputs.data() + m_first[std::size_t(index) + 1]};
    }

private:
    void addInputsOf(Node* node);

    std::vector<NodeInput> m_inputs;
    std::vector<std::uint32_t> m_first; // per block, where its inputs begin; one more at the end
    unsigned m_wiring = 0;
    unsigned m_listVersion = 0;
    bool m_built = false;
};

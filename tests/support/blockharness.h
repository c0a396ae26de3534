#pragma once

// A function-block program for block tests: no view and no program thread. Blocks come from the
// registry by main type and sub-type, nets are drawn between their slots, inputs are fed by
// constant blocks or set directly, and step() runs cycles synchronously in the calling thread.
//
// Use from any test folder: link tesblocks, put tests/ on the include path and
// #include "support/blockharness.h".

#include "blocks/const.h"
#include "blocktypetable.h"
#include "nodes/net.h"
#include "nodes/slots/dataslot.h"
#include "nodes/slots/valueslot.h"
#include "nodes/statenode.h"
#include "sheet/projectfile.h"
#include "sheet/state.h"

#include <QList>
#include <QPoint>

#include <memory>

class BlockHarness
{
public:
    explicit BlockHarness(StepMode_t::stepmode_t mode = StepMode_t::STABLE) : m_state(std::make_unique<State>(0))
    {
        registerBlockTypes();
        m_state->setStepMode(mode);
    }
    ~BlockHarness() { stop(); }
    BlockHarness(const BlockHarness&) = delete;
    BlockHarness& operator=(const BlockHarness&) = delete;

    State& state() { return *m_state; }

    // Replaces the program by one read from project-file bytes; false (and the old program kept)
    // when the bytes do not load.
    bool loadXml(const QByteArray& bytes)
    {
        const ProjectFile file = ProjectFile::fromBytes(bytes);
        auto loaded = std::make_unique<State>(0);
        if (!file.isValid() || !loaded->load(file.root()))
            return false;
        stop();
        m_state = std::move(loaded);
        return true;
    }

    // A block of a registered type; null when the registry has none. Without a position, blocks
    // go down a column and then into the next one, so they run in the order they were added.
    StateNode* add(unsigned short mainType, unsigned short subType = 0)
    {
        return addAt(mainType, subType, nextPosition());
    }
    StateNode* addAt(unsigned short mainType, unsigned short subType, QPoint at)
    {
        NodeDescriptor wanted(mainType, subType, QString());
        wanted.addParentType(NodeType_t::STATENODE);
        auto* node = static_cast<StateNode*>(m_state->createNode(wanted));
        if (!node)
            return nullptr;
        node->move(at);
        node->show();
        m_state->addNode(node);
        if (m_started)
            node->start();
        return node;
    }
    template <typename Block>
    Block* add(unsigned short subType = 0)
    {
        return static_cast<Block*>(add(Block::descriptor().getMainType(), subType));
    }
    template <typename Block>
    Block* addAt(unsigned short subType, QPoint at)
    {
        return static_cast<Block*>(addAt(Block::descriptor().getMainType(), subType, at));
    }

    // A value net from an output (right side) to an input (left side), as the editor draws it.
    Net* wire(Node* from, Node* to, unsigned toInput = 0, unsigned fromOutput = 0)
    {
        auto* net = new Net(m_state->canvas(), m_state.get());
        net->setOuterPoint(from->getSlot(SlotPosition_t::RIGHT, fromOutput));
        net->setOuterPoint(to->getSlot(SlotPosition_t::LEFT, toInput));
        if (!m_state->addNet(net)) {
            delete net;
            return nullptr;
        }
        return net;
    }

    // A constant block holding the value, wired into the input.
    Const* feed(Node* to, unsigned input, float value)
    {
        auto* constant = add<Const>();
        constant->setValue(value);
        wire(constant, to, input);
        return constant;
    }

    // An input that no net feeds reads the value in every cycle (through the scale "y=a").
    static void setInput(Node* node, unsigned input, float value)
    {
        auto* slot = dynamic_cast<DataSlot*>(node->getSlot(SlotPosition_t::LEFT, input));
        slot->setScaleFunction(1);
        slot->setParameter(0, value);
    }
    template <typename... Values>
    static void setInputs(Node* node, Values... values)
    {
        unsigned input = 0;
        (setInput(node, input++, float(values)), ...);
    }

    // What a program start does to the blocks: reset all, then start all.
    void start()
    {
        m_state->reset();
        for (Node* n : m_state->nodeList())
            n->start();
        m_started = true;
    }
    void stop()
    {
        if (!m_started)
            return;
        for (Node* n : m_state->nodeList())
            n->stop();
        m_started = false;
    }
    bool started() const { return m_started; }

    // Runs cycles (starting first if need be) until one ends with an exit code; returns that code,
    // or 0 when every cycle ran through.
    int step(int cycles = 1)
    {
        if (!m_started)
            start();
        for (int i = 0; i < cycles; ++i) {
            if (const int code = m_state->step(); code > 0)
                return code;
        }
        return 0;
    }

    static float output(const Node* node, unsigned index = 0)
    {
        return node->getSlot(SlotPosition_t::RIGHT, index)->toValueSlot()->getFloat();
    }

    // The output after each of the next cycles.
    QList<float> trace(const Node* node, int cycles, unsigned index = 0)
    {
        QList<float> values;
        for (int i = 0; i < cycles; ++i) {
            step();
            values.append(output(node, index));
        }
        return values;
    }

private:
    QPoint nextPosition()
    {
        const QPoint p = m_next;
        m_next.ry() += ROWPITCH;
        if (m_next.y() > LASTROW)
            m_next = QPoint(m_next.x() + COLUMNPITCH, FIRSTROW);
        return p;
    }

    static constexpr int FIRSTROW = 60, LASTROW = 900, ROWPITCH = 48, COLUMNPITCH = 72;

    std::unique_ptr<State> m_state;
    QPoint m_next{60, FIRSTROW};
    bool m_started = false;
};

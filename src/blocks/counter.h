#pragma once

#include "nodes/statenode.h"

#include <QMap>
#include <QString>

#include <atomic>

class ValueSlot;

// Counts edges of its input up or down (main type 5); "Reset" holds the count at 0. Which edges
// count and whether a program start clears the count are the block's settings.
class Counter : public StateNode
{
public:
    enum SubType : unsigned short { UP = 0, DOWN = 1 };

    Counter(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // The settings the block's dialog edits, from the GUI thread while the program may run: each
    // is one flag, read by the next step (the edges) or the next start (resetOnStart).
    bool resetOnStart() const { return m_resetOnStart.load(); }
    void setResetOnStart(bool on) { m_resetOnStart = on; }
    bool countOnRisingEdge() const { return m_countOnRisingEdge.load(); }
    void setCountOnRisingEdge(bool on) { m_countOnRisingEdge = on; }
    bool countOnFallingEdge() const { return m_countOnFallingEdge.load(); }
    void setCountOnFallingEdge(bool on) { m_countOnFallingEdge = on; }

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customReset() override;
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    bool countsThisCycle() const;

    ValueSlot* const m_slotInput;
    ValueSlot* const m_slotReset;
    ValueSlot* const m_slotOutput;
    std::atomic<bool> m_resetOnStart{true};
    std::atomic<bool> m_countOnRisingEdge{true};
    std::atomic<bool> m_countOnFallingEdge{false};
    int m_count = 0;
    bool m_input = false;
    bool m_previous = false;
    bool m_reset = false;
};

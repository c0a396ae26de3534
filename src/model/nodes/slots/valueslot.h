#pragma once

#include "nodes/node/nodeinput.h"
#include "nodes/slots/dataslot.h"

#include <atomic>

// A connector carrying one float, scaled by the selected function when it enters the slot.
class ValueSlot : public DataSlot
{
public:
    ValueSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node);

    static const QStringList& formulas();
    static constexpr unsigned NUMFUNCTIONS = 11;

    float getFloat() const { return m_value.load(std::memory_order_relaxed); }
    int getInt() const;
    bool getBool() const { return getFloat() >= 0.5f; }
    void setValue(float v) { store(scale(v)); }
    float scale(float x) const;
    // The scale function `function` with parameters a-d.
    static float scale(unsigned function, const float (&params)[4], float x);

    void read() override;
    // The read of an input as a read plan resolved it.
    void readFrom(const NodeInput& input)
    {
        store(scale(input.function, input.params, input.source ? input.source->getFloat() : input.fallback));
    }
    void reset() override;
    QString getTooltipText() override;
    ValueSlot* toValueSlot() override { return this; }

private:
    void store(float v) { m_value.store(v, std::memory_order_relaxed); }

    // Written by the executing thread, read by data tips in the GUI thread.
    std::atomic<float> m_value{0.0f};
};

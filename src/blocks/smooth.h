#pragma once

#include "cyclicbuffer.h"
#include "nodes/statenode.h"

#include <QMap>
#include <QString>

#include <atomic>

class ValueSlot;

// A moving average (main type 27): outputs the mean of the newest 'depth' inputs, this cycle's
// included. The last 100 inputs are kept whatever the depth, so a new depth acts at once on the
// stored history.
class Smooth : public StateNode
{
public:
    static constexpr unsigned MINDEPTH = 1;
    static constexpr unsigned MAXDEPTH = 100;

    Smooth(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // The setting the block's dialog edits, from the GUI thread while the program may run; the
    // next step uses it. Held within 1 to 100.
    unsigned depth() const { return m_depth.load(); }
    void setDepth(unsigned depth);

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customReset() override;
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotI1;
    ValueSlot* const m_slotO1;
    float m_mean = 0;
    CyclicBuffer<float> m_values{MAXDEPTH};
    std::atomic<unsigned> m_depth{MINDEPTH};
};

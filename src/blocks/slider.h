#pragma once

#include "nodes/statenode.h"

#include <QMap>
#include <QString>

#include <atomic>

class ValueSlot;

// An integer the user sets by dragging a slider in the block's dialog while the program runs
// (main type 64). The range is the dialog's business; the block keeps the three numbers as they
// were loaded or set, neither clamped nor ordered.
class Slider : public StateNode
{
public:
    Slider(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // The position, from the GUI thread while the program thread puts it on the output.
    int value() const { return m_value.load(); }
    void setValue(int value) { m_value = value; }
    // The range: GUI thread only.
    int minimum() const { return m_min; }
    void setMinimum(int min) { m_min = min; }
    int maximum() const { return m_max; }
    void setMaximum(int max) { m_max = max; }

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customWrite() override;

private:
    ValueSlot* const m_slot;
    std::atomic<int> m_value{0};
    int m_min = 0;
    int m_max = 100;
};

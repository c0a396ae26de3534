/*
 * Decides whether a data slot may join a net, and stores the scale function with its parameters,
 * calling NetDock::wiringChanged() after each new value is in place.
 */
#include "dataslot.h"

#include "nodes/net.h"

#include <QCoreApplication>
#include <QGraphicsScene>

#include <cassert>

DataSlot::DataSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node) : Slot(canvas, d, node) {}

bool DataSlot::allowsConnection(const Net* net)
{
    auto deny = [this](const char* reason) {
        setConnectionDenyMessage(QCoreApplication::translate("DataSlot", reason));
        return false;
    };
    // Tested before the null check, so an input that already has a line refuses even when asked
    // without a net.
    if (isInput() && numLines() > 0)
        return deny(QT_TRANSLATE_NOOP("DataSlot", "Only one net per input."));
    if (!net)
        return true;
    if (!Slot::allowsConnection(net))
        return false;
    // An output needs a net with an input and no output yet; an input needs a net that has an
    // output. A net with one output and three inputs thus takes a fourth input but no second
    // output.
    if (!isInput()) {
        if (net->numInputSlots() == 0)
            return deny(QT_TRANSLATE_NOOP("DataSlot", "Only outputs."));
        if (net->numOutputSlots() > 0)
            return deny(QT_TRANSLATE_NOOP("DataSlot", "Only one output per net."));
    } else if (net->numOutputSlots() == 0) {
        return deny(QT_TRANSLATE_NOOP("DataSlot", "Only inputs."));
    }
    setConnectionAllowMessage(QCoreApplication::translate("Slot", "Slot and net can be connected."));
    return true;
}

void DataSlot::setScaleFunction(unsigned f)
{
    m_function.store(f, std::memory_order_relaxed);
    NetDock::wiringChanged(); // read plans hold the scaling
    // Repaints the slot because paint() marks a scaled slot with a corner triangle.
    update();
    if (scene())
        scene()->update();
}

float DataSlot::getParameter(unsigned number) const
{
    assert(number < 4);
    return m_params[number].load(std::memory_order_relaxed);
}

void DataSlot::setParameter(unsigned number, float value)
{
    assert(number < 4);
    m_params[number].store(value, std::memory_order_relaxed);
    NetDock::wiringChanged(); // read plans hold the scaling
}

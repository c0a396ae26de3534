/*
 * Decides which nets a flow-control slot may join: the types must match, and the net needs a slot
 * at the opposite end.
 */
#include "transitionslot.h"

#include "nodes/net.h"

#include <QCoreApplication>

TransitionSlot::TransitionSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node) : Slot(canvas, d, node)
{
    loadPictures(QStringLiteral("trans"));
}

bool TransitionSlot::allowsConnection(const Net* net)
{
    auto deny = [this](const char* reason) {
        setConnectionDenyMessage(QCoreApplication::translate("TransitionSlot", reason));
        return false;
    };
    if (!net)
        return true;
    if (!Slot::allowsConnection(net))
        return false;
    // The else branch takes every slot whose direction is not exactly input, so such a slot needs
    // a net with an input.
    if (isInput()) {
        if (net->numOutputSlots() == 0)
            return deny(QT_TRANSLATE_NOOP("TransitionSlot", "Only inputs."));
    } else if (net->numInputSlots() == 0) {
        return deny(QT_TRANSLATE_NOOP("TransitionSlot", "Only outputs."));
    }
    for (const QList<Slot*>* list : {&net->getInputSlots(), &net->getOutputSlots()}) {
        for (Slot* s : *list) {
            // If this slot already shares a net with X, another net holding X is refused; a push
            // over both would reach X twice.
            if (isConnectedTo(s))
                return deny(QT_TRANSLATE_NOOP("TransitionSlot", "Double connection."));
        }
    }
    setConnectionAllowMessage(QCoreApplication::translate("Slot", "Slot and net can be connected."));
    return true;
}

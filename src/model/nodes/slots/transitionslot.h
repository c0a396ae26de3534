#pragma once

#include "nodes/slots/slot.h"

// A flow-control connector. It carries no data: transitions fire by a push along its nets.
// Unlike data nets, a transition net may join several outputs to several inputs.
class TransitionSlot : public Slot
{
public:
    TransitionSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node);

    bool allowsConnection(const Net* net) override;
    void reset() override {}
    void read() override {}
};

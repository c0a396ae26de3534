#pragma once

#include "nodes/slots/dataslot.h"

// A connector through which image blocks pass segmented images held in the image cache.
class SegImageSlot : public DataSlot
{
public:
    SegImageSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node);

    void read() override {}
    void reset() override {}
};

#pragma once

#include "nodes/slots/dataslot.h"

// A connector through which image blocks pass camera images held in the image cache.
class ImageSlot : public DataSlot
{
public:
    ImageSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node);

    void read() override {}
    void reset() override {}
    ImageSlot* toImageSlot() override { return this; }
};

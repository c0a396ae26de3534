/*
 * Pulls a segmented image from the wired output into an input slot.
 */
#include "segimageslot.h"

SegImageSlot::SegImageSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node) : DataSlot(canvas, d, node)
{
    loadPictures(QStringLiteral("segimage"));
}

void SegImageSlot::read()
{
    if (isOutput())
        return;
    if (lines().isEmpty()) {
        // Without a line the held image is dropped; a line without a source keeps it.
        reset();
        return;
    }
    Slot* wired = cachedSourceSlot();
    if (SegImageSlot* source = wired ? wired->toSegImageSlot() : nullptr)
        setImage(source->getImage());
}

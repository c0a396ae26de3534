#include "imageslot.h"

ImageSlot::ImageSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node) : DataSlot(canvas, d, node)
{
    loadPictures(QStringLiteral("image"));
}

void ImageSlot::read()
{
    if (isOutput())
        return;
    if (lines().isEmpty()) {
        reset();
        return;
    }
    // A net that lost its output keeps the last image; a source of another kind (only a damaged
    // file can wire one) is read as no source.
    Slot* wired = cachedSourceSlot();
    if (ImageSlot* source = wired ? wired->toImageSlot() : nullptr)
        setImage(source->getImage());
}

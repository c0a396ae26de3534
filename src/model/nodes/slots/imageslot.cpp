#include "imageslot.h"

ImageSlot::ImageSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node) : DataSlot(canvas, d, node)
{
    loadPictures(QStringLiteral("image"));
}

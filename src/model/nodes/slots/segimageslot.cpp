#include "segimageslot.h"

SegImageSlot::SegImageSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node) : DataSlot(canvas, d, node)
{
    loadPictures(QStringLiteral("segimage"));
}

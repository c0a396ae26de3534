#pragma once

#include "nodes/slots/dataslot.h"
#include "nodes/slots/imagehandle.h"

// A connector through which image blocks pass segmented images held in the image cache; the
// same ownership rules as ImageSlot, reset and destruction included, so no unread image stays
// lent out of the cache.
class SegImageSlot : public DataSlot
{
public:
    SegImageSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node);

    KIVCacheDescriptor getImage() { return m_handle.take(isOutput() ? cachedReadingInputs() : 1); }
    void setImage(KIVCacheDescriptor image) { m_handle.hold(image); }
    int readerCount() const { return m_handle.readers(); }

    void read() override;
    void reset() override { m_handle.clear(); }
    SegImageSlot* toSegImageSlot() override { return this; }

private:
    ImageHandle m_handle;
};

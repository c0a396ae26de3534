#pragma once

#include "nodes/slots/dataslot.h"
#include "nodes/slots/imagehandle.h"

// A connector through which image blocks pass camera images held in the image cache. It hands
// images on by ownership (ImageHandle). Used by one thread at a time: the image thread while the
// program runs, the GUI thread for reset and destruction.
class ImageSlot : public DataSlot
{
public:
    ImageSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node);

    // The caller owns what it gets: it gives it back to the cache or passes it on.
    KIVCacheDescriptor getImage() { return m_handle.take(isOutput() ? cachedReadingInputs() : 1); }
    // Takes the image over.
    void setImage(KIVCacheDescriptor image) { m_handle.hold(image); }
    int readerCount() const { return m_handle.readers(); }

    void read() override;
    void reset() override { m_handle.clear(); }
    ImageSlot* toImageSlot() override { return this; }

private:
    ImageHandle m_handle;
};

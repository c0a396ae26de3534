// Image and segmented-image slots hand cache images on by ownership: every image has one owner.
#include "core/tesview.h"
#include "kivimagecache.h"
#include "nodes/slots/imageslot.h"
#include "nodes/slots/segimageslot.h"
#include "support/nettools.h"
#include "support/testsheet.h"

#include <gtest/gtest.h>

namespace {

// Both slot kinds through one interface, so each case runs for both.
template <typename SlotType>
struct Kind;
template <>
struct Kind<ImageSlot>
{
    static constexpr NetDock_t::netdock_t dock = NetDock_t::IMAGESLOT;
    static ImageSlot* of(Slot* s) { return s->toImageSlot(); }
};
template <>
struct Kind<SegImageSlot>
{
    static constexpr NetDock_t::netdock_t dock = NetDock_t::SEGIMAGESLOT;
    static SegImageSlot* of(Slot* s) { return s->toSegImageSlot(); }
};

template <typename SlotType>
class ImageSlots : public ::testing::Test
{
protected:
    void SetUp() override { TesView::imageCache = &cache; }
    void TearDown() override
    {
        sheet.reset();
        TesView::imageCache = nullptr;
    }
    Node* block(int nIn, int nOut)
    {
        Node* n = sheet->template make<ProbeNode>(blockOf(Kind<SlotType>::dock, nIn, nOut));
        n->move(QPoint(100 + 80 * int(sheet->nodeList().size()), 200));
        return n;
    }
    SlotType* slot(Slot* s) { return Kind<SlotType>::of(s); }
    KIVCacheDescriptor image() { return cache.aquireImage(ImageSize_t::Size320x240); }

    KIVImageCache cache;
    std::unique_ptr<TestSheet> sheet = std::make_unique<TestSheet>();
};

using SlotKinds = ::testing::Types<ImageSlot, SegImageSlot>;
TYPED_TEST_SUITE(ImageSlots, SlotKinds);

// One output, three inputs: the first reader gets the image itself, the others copies.
TYPED_TEST(ImageSlots, FirstReaderTakesTheImageLaterOnesCopies)
{
    Node* source = this->block(0, 1);
    QList<Node*> readers{this->block(1, 0), this->block(1, 0), this->block(1, 0)};
    for (Node* r : readers)
        drawNet(*this->sheet, out(source), {}, in(r));
    const KIVCacheDescriptor d = this->image();
    this->slot(out(source))->setImage(d);
    for (Node* r : readers)
        in(r)->read();
    EXPECT_EQ(this->slot(out(source))->readerCount(), 3);
    EXPECT_EQ(this->slot(in(readers[0]))->getImage(), d);
    EXPECT_NE(this->slot(in(readers[1]))->getImage(), d);
    EXPECT_EQ(this->cache.usedCount(), 3u); // all three are the readers' own now
    this->slot(out(source))->setImage(KIVCacheDescriptor());
    EXPECT_EQ(this->cache.usedCount(), 3u);
}

// Unread images go back on a new image, on a reset, and when the slot goes; taken ones stay out.
TYPED_TEST(ImageSlots, UnreadImagesGoBack)
{
    Node* n = this->block(0, 1);
    auto* s = this->slot(out(n));
    EXPECT_TRUE(s->getImage().isNull());
    EXPECT_EQ(s->readerCount(), 0);
    s->setImage(this->image());
    s->setImage(this->image());
    EXPECT_EQ(this->cache.usedCount(), 1u);
    s->reset();
    EXPECT_EQ(this->cache.usedCount(), 0u);
    s->setImage(this->image());
    KIVCacheDescriptor taken = s->getImage();
    s->reset();
    EXPECT_EQ(this->cache.usedCount(), 1u);
    this->cache.releaseImage(taken);
    s->setImage(this->image());
    this->sheet.reset();
    EXPECT_EQ(this->cache.usedCount(), 0u);
}

// A consumer that never takes its input's image does not make the cache grow; an input without a
// line drops what it holds.
TYPED_TEST(ImageSlots, InputsReadByTheWiring)
{
    Node* source = this->block(0, 1);
    Node* reader = this->block(1, 0);
    drawNet(*this->sheet, out(source), {}, in(reader));
    Node* alone = this->block(1, 0);
    for (int i = 0; i < 50; ++i) {
        this->slot(out(source))->setImage(this->image());
        in(reader)->read();
    }
    EXPECT_EQ(this->cache.usedCount(), 1u);
    EXPECT_EQ(this->cache.poolSize(ImageSize_t::Size320x240), unsigned(KIVImageCache::initialImagesPerSize));
    this->slot(in(alone))->setImage(this->image());
    in(alone)->read();
    EXPECT_TRUE(this->slot(in(alone))->getImage().isNull());
    EXPECT_EQ(this->cache.usedCount(), 1u);
}

} // namespace

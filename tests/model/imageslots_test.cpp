// Image and segmented-image slots hand cache images on by ownership: every image has one owner.
#include "core/tesview.h"
#include "kivimage.h"
#include "kivimagecache.h"
#include "nodes/slots/imageslot.h"
#include "nodes/slots/segimageslot.h"
#include "support/nettools.h"
#include "support/testsheet.h"

#include <gtest/gtest.h>

#include <vector>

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

// One output, three inputs: the last reader gets the image itself, the earlier ones copies taken
// while the image is still the output's. The first reader gives its image back before the others
// read, as a line detector does in fast step mode, and the cache lends that image out again at
// once: the later readers still get the output's picture.
TYPED_TEST(ImageSlots, EveryReaderGetsTheOutputsPicture)
{
    Node* source = this->block(0, 1);
    QList<Node*> readers{this->block(1, 0), this->block(1, 0), this->block(1, 0)};
    for (Node* r : readers)
        drawNet(*this->sheet, out(source), {}, in(r));
    const KIVCacheDescriptor d = this->image();
    this->cache.at(d)->data()[0] = 11;
    this->slot(out(source))->setImage(d);
    std::vector<KIVCacheDescriptor> taken;
    for (Node* r : readers) {
        in(r)->read();
        taken.push_back(this->slot(in(r))->getImage());
        ASSERT_FALSE(taken.back().isNull());
        EXPECT_EQ(this->cache.at(taken.back())->data()[0], 11);
        if (taken.size() == 1) {
            this->cache.releaseImage(taken.back());
            KIVCacheDescriptor other = this->image();
            this->cache.at(other)->data()[0] = 99;
        }
    }
    EXPECT_EQ(this->slot(out(source))->readerCount(), 3);
    EXPECT_EQ(taken.back(), d);
    EXPECT_NE(taken[1], d);
    EXPECT_EQ(this->cache.usedCount(), 3u); // the other image and the last two readers' own
    this->slot(out(source))->setImage(KIVCacheDescriptor());
    EXPECT_EQ(this->cache.usedCount(), 3u);
}

// A reader beyond the wired ones gets nothing once the image went to the last: it could not own
// it. An output read by fewer inputs than are wired keeps the image and gives it back itself.
TYPED_TEST(ImageSlots, ReadersBeyondOrShortOfTheWiredOnes)
{
    Node* source = this->block(0, 1);
    Node* reader = this->block(1, 0);
    Node* idle = this->block(1, 0);
    drawNet(*this->sheet, out(source), {}, in(reader));
    auto* output = this->slot(out(source));
    output->setImage(this->image());
    const KIVCacheDescriptor held = output->getImage();
    EXPECT_FALSE(held.isNull());
    EXPECT_TRUE(output->getImage().isNull());
    EXPECT_EQ(this->cache.usedCount(), 1u);

    drawNet(*this->sheet, out(source), {}, in(idle));
    output->setImage(this->image());
    in(reader)->read();
    EXPECT_EQ(this->cache.usedCount(), 3u); // the first image, this one and the reader's copy
    output->setImage(KIVCacheDescriptor());
    EXPECT_EQ(this->cache.usedCount(), 2u);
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

// Lending and giving back images of the image cache.
#include "kivimagecache.h"
#include "kivconmultipoints.h"
#include "kivconsegments.h"
#include "kivworkimage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks how the image cache lends images from one pool per size and takes them back. A descriptor
// pairs a size code with an index into that pool: aquireImage or getImageCopy hands one out, at
// turns it into an image pointer, and releaseImage resets the image and nulls the descriptor.
// Pools start with ten images and grow when none is free. The last test feeds in descriptors that
// name no image and expects them to be refused without side effects.
TEST(KIVCacheDescriptor, NullUntilItNamesAPool)
{
    KIVCacheDescriptor d;
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(d.index(), 0u);
    d = KIVCacheDescriptor(ImageSize_t::Size640x480, 7);
    EXPECT_FALSE(d.isNull());
    d.setNull();
    EXPECT_TRUE(d.isNull());
    // Nulling leaves the index as it was, so a nulled descriptor differs from a default one until
    // reset is called.
    EXPECT_EQ(d.index(), 7u);
    d.reset();
    EXPECT_EQ(d, KIVCacheDescriptor());
}

TEST(KIVImageCache, LendsImagesOfTheRequestedSize)
{
    KIVImageCache cache;
    for (auto code : {ImageSize_t::Size320x240, ImageSize_t::Size640x480, ImageSize_t::Size384x288}) {
        EXPECT_EQ(cache.poolSize(code), 10u);
        KIVCacheDescriptor d = cache.aquireImage(code);
        EXPECT_EQ(d.cache(), code);
        const KIVImage* image = cache.at(d);
        ASSERT_NE(image, nullptr);
        int width = 0, height = 0;
        kiv::getWidthHeight(code, &width, &height);
        EXPECT_EQ(image->width(), width);
        EXPECT_EQ(image->height(), height);
        EXPECT_EQ(image->colorFormat(), ColorFormat_t::RGB);
    }
}

TEST(KIVImageCache, GrowsByOneImageWhenEveryImageIsLentAndReusesFreedEntries)
{
    KIVImageCache cache;
    std::vector<KIVCacheDescriptor> lent;
    // The first ten calls return indices 0 to 9 from the initial pool; the eleventh finds nothing
    // free and gets the new entry 10.
    for (unsigned i = 0; i < 11; ++i) {
        lent.push_back(cache.aquireImage(ImageSize_t::Size320x240));
        EXPECT_EQ(lent.back().index(), i);
    }
    EXPECT_EQ(cache.poolSize(ImageSize_t::Size320x240), 11u);
    EXPECT_EQ(cache.poolSize(ImageSize_t::Size640x480), 10u);

    // Entry 3 is now the only free one, so the next request must reuse it and not add a twelfth.
    EXPECT_TRUE(cache.releaseImage(lent[3]));
    EXPECT_EQ(cache.aquireImage(ImageSize_t::Size320x240).index(), 3u);

    // The descriptor at position 3 was nulled by its release above, so it is refused here, and
    // entry 3 stays lent to the descriptor that was dropped. Index 0 is still the lowest free
    // entry.
    for (KIVCacheDescriptor& d : lent)
        cache.releaseImage(d);
    EXPECT_EQ(cache.aquireImage(ImageSize_t::Size320x240).index(), 0u);
    EXPECT_EQ(cache.poolSize(ImageSize_t::Size320x240), 11u) << "the pool never shrinks";
}

TEST(KIVImageCache, ReleaseResetsTheImageAndNullsTheDescriptorOnce)
{
    KIVImageCache cache;
    KIVCacheDescriptor d = cache.aquireImage(ImageSize_t::Size384x288);
    // The pool keeps the image after its release, which lets the checks below read it through this
    // pointer.
    KIVImage* image = cache.at(d);
    image->setTimestamp(42);
    image->data()[0] = 99;
    image->containerCreate(KIVContainer::Segments);

    EXPECT_TRUE(cache.releaseImage(d));
    EXPECT_TRUE(d.isNull());
    EXPECT_EQ(image->timestamp(), 0u);
    EXPECT_TRUE(image->containers().empty());
    // Whoever borrows the image next finds the old pixels in it and must not expect a blank
    // picture.
    EXPECT_EQ(image->data()[0], 99) << "pixels are kept";
    // The first release nulled this very descriptor, so the second has nothing to give back.
    EXPECT_FALSE(cache.releaseImage(d));

    KIVCacheDescriptor other = cache.aquireImage(ImageSize_t::Size384x288);
    EXPECT_EQ(other.index(), 0u);
}

TEST(KIVImageCache, CopyCarriesPixelsHeaderAndContainersAndIsIndependent)
{
    KIVImageCache cache;
    KIVCacheDescriptor original = cache.aquireImage(ImageSize_t::Size320x240);
    KIVImage* image = cache.at(original);
    // Filling all 230400 bytes lets the check of the last one, at 230399, show that the copy
    // reaches the end.
    std::memset(image->data(), 17, 320 * 240 * 3);
    image->setTimestamp(5);
    // Pool images are lent as RGB, so HLS in the copy can only come from the original.
    image->setColorFormat(ColorFormat_t::HLS);
    image->containerGetCreate(KIVContainer::Segments, "segmenter");
    static_cast<KIVConMultiPoints*>(image->containerGetCreate(KIVContainer::MultiPoints, "line"))->add({1, 2});

    KIVCacheDescriptor copy = cache.getImageCopy(original);
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(copy.cache(), original.cache());
    EXPECT_NE(copy.index(), original.index());
    const KIVImage* copied = cache.at(copy);
    EXPECT_EQ(copied->timestamp(), 5u);
    EXPECT_EQ(copied->colorFormat(), ColorFormat_t::HLS);
    EXPECT_EQ(copied->data()[320 * 240 * 3 - 1], 17);
    ASSERT_EQ(copied->containers().size(), 2u);
    EXPECT_NE(copied->container(KIVContainer::Segments, "segmenter"), nullptr);
    EXPECT_NE(copied->container(KIVContainer::MultiPoints, "line"), nullptr);

    // Giving back the copy resets only the copy; the original keeps its timestamp and both
    // containers.
    cache.releaseImage(copy);
    EXPECT_EQ(image->timestamp(), 5u);
    EXPECT_EQ(image->containers().size(), 2u);
}

TEST(KIVImageCache, CopyOfTheLastFreeImageGrowsThePool)
{
    KIVImageCache cache;
    std::vector<KIVCacheDescriptor> lent;
    for (int i = 0; i < 10; ++i)
        lent.push_back(cache.aquireImage(ImageSize_t::Size640x480));
    // All ten images are lent, so the copy itself forces the pool to grow while its source stays
    // lent.
    const KIVCacheDescriptor copy = cache.getImageCopy(lent[0]);
    EXPECT_EQ(copy.index(), 10u);
    EXPECT_EQ(cache.poolSize(ImageSize_t::Size640x480), 11u);
}

TEST(KIVImageCache, NullAndBrokenDescriptorsAreRefused)
{
    KIVImageCache cache;
    // In order: the null descriptor, an index one past the ten images of a new pool, and two size
    // codes that have no pool.
    const KIVCacheDescriptor broken[] = {
        KIVCacheDescriptor(),
        KIVCacheDescriptor(ImageSize_t::Size320x240, 10),
        KIVCacheDescriptor(ImageSize_t::imageSize_t(3), 0),
        KIVCacheDescriptor(ImageSize_t::imageSize_t(-1), 0),
    };
    // Taken by value because releaseImage changes its argument, while the array is const.
    for (KIVCacheDescriptor d : broken) {
        EXPECT_EQ(cache.at(d), nullptr);
        EXPECT_TRUE(cache.getImageCopy(d).isNull());
        // Kept to show that a refused release leaves the descriptor alone: the one with index 10
        // is not even nulled.
        const KIVCacheDescriptor before = d;
        EXPECT_FALSE(cache.releaseImage(d));
        EXPECT_EQ(d, before);
    }
    EXPECT_TRUE(cache.aquireImage(ImageSize_t::SizeNone).isNull());
    EXPECT_TRUE(cache.aquireImage(ImageSize_t::imageSize_t(3)).isNull());
    EXPECT_EQ(cache.poolSize(ImageSize_t::Size320x240), 10u) << "nothing was lent for them";
}

} // namespace

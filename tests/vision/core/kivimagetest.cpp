// Image types, images and their result containers.
#include "colorconversion.h"
#include "kivconmultipoints.h"
#include "kivconsegments.h"
#include "kivworkimage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Checks the size and colour format tables, then images and the result containers attached to
// them. Containers are found by type and name, in the order they were added, and are dropped by a
// reset or a real change of size. Cloning carries size, header, pixels and containers into an
// independent image, while cloneToColorspace converts the pixels on the way. Most tests start from
// a tiny image with counting bytes, so that each expected value can be worked out from its
// position.
TEST(ImageTypes, SizeCodesOfTheThreeCameraSizes)
{
    struct Case
    {
        int width, height;
        ImageSize_t::imageSize_t code;
    };
    // Both dimensions must match in the right order: 320 x 200 and the turned 480 x 640 have no
    // code.
    for (const Case& c : {Case{640, 480, ImageSize_t::Size640x480}, Case{320, 240, ImageSize_t::Size320x240},
                          Case{384, 288, ImageSize_t::Size384x288}, Case{320, 200, ImageSize_t::SizeNone},
                          Case{480, 640, ImageSize_t::SizeNone}, Case{0, 0, ImageSize_t::SizeNone}}) {
        EXPECT_EQ(kiv::getImageSize(c.width, c.height), c.code) << c.width << " x " << c.height;
        // The -1 values show that the outputs are left untouched for SizeNone, so a caller has to
        // set them beforehand.
        int width = -1, height = -1;
        kiv::getWidthHeight(c.code, &width, &height);
        if (c.code == ImageSize_t::SizeNone) {
            EXPECT_EQ(width, -1);
            EXPECT_EQ(height, -1);
        } else {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
}

TEST(ImageTypes, ChannelNames)
{
    EXPECT_EQ(ColorFormat_t::colorNames[ColorFormat_t::YCbCr], "YCbCr");
    struct Case
    {
        ColorFormat_t::colorFormat_t format;
        const char* names[3];
    };
    for (const Case& c : {Case{ColorFormat_t::RGB, {"R", "G", "B"}}, Case{ColorFormat_t::YCbCr, {"Y", "Cb", "Cr"}},
                          Case{ColorFormat_t::HSV, {"H", "S", "V"}}, Case{ColorFormat_t::HLS, {"H", "L", "S"}}}) {
        for (unsigned channel = 0; channel < 3; ++channel)
            EXPECT_EQ(kiv::colorChannelName(c.format, channel), c.names[channel]);
    }
}

// A 2 x 2 RGB image whose pixel bytes count up from first.
KIVWorkImage smallImage(unsigned char first)
{
    KIVWorkImage image(2, 2, 3, ColorFormat_t::RGB);
    // Byte i holds first + i, so an image started at 1 has 6 at byte 5 and 12 at byte 11, its
    // last.
    for (int i = 0; i < 12; ++i)
        image.data()[i] = static_cast<unsigned char>(first + i);
    return image;
}

TEST(KIVImage, ContainerLookupByTypeAndName)
{
    KIVWorkImage image(2, 2, 3, ColorFormat_t::RGB);
    KIVContainer* points = image.containerGetCreate(KIVContainer::MultiPoints, "line");
    KIVContainer* segments = image.containerGetCreate(KIVContainer::Segments, "segmenter");
    // An empty name matches a container of that type whatever its name, while a name given must
    // match exactly, even if the type has only one container.
    EXPECT_EQ(image.container(KIVContainer::Segments, ""), segments);
    EXPECT_EQ(image.container(KIVContainer::Segments, "segmenter"), segments);
    EXPECT_EQ(image.container(KIVContainer::Segments, "line"), nullptr);
    EXPECT_EQ(image.container(KIVContainer::MultiPoints, "line"), points);
    // With an empty name the existing container is returned and none is added, which the count of
    // 2 below confirms.
    EXPECT_EQ(image.containerGetCreate(KIVContainer::Segments, ""), segments);
    EXPECT_EQ(image.containerGetCreate(KIVContainer::MultiPoints, "line"), points);
    EXPECT_EQ(image.containers().size(), 2u);

    // Unlike containerGetCreate, this adds a container even though the image already has one of
    // the type.
    KIVContainer* unnamed = image.containerCreate(KIVContainer::MultiPoints);
    EXPECT_EQ(unnamed->name(), "");
    EXPECT_EQ(image.container(KIVContainer::MultiPoints), points) << "the first of the type comes first";
    EXPECT_TRUE(image.removeContainer(points));
    // The pointer no longer names a container of this image, so it may be passed for comparison
    // but not followed.
    EXPECT_FALSE(image.removeContainer(points));
    EXPECT_EQ(image.container(KIVContainer::MultiPoints), unnamed);
    EXPECT_TRUE(image.hasContainer(KIVContainer::Segments));
}

TEST(KIVImage, ResetClearsTimestampAndContainersButKeepsPixels)
{
    KIVWorkImage image = smallImage(1);
    image.setTimestamp(77);
    image.containerCreate(KIVContainer::Segments);
    image.reset();
    EXPECT_EQ(image.timestamp(), 0u);
    EXPECT_TRUE(image.containers().empty());
    EXPECT_EQ(image.data()[11], 12);
}

TEST(KIVWorkImage, ResizeToThePresentSizeKeepsEverything)
{
    KIVWorkImage image = smallImage(1);
    image.containerCreate(KIVContainer::Segments);
    // Remembered to show that a resize to the same size keeps the very same buffer and not just
    // equal bytes.
    const unsigned char* pixels = image.data();
    image.resize(2, 2, 3);
    EXPECT_EQ(image.data(), pixels);
    EXPECT_EQ(image.data()[5], 6);
    EXPECT_EQ(image.containers().size(), 1u);

    // One more column is a real change of size, so the containers, whose results belong to the old
    // picture, are gone.
    image.resize(3, 2, 3);
    EXPECT_TRUE(image.containers().empty());
    EXPECT_EQ(image.width(), 3);
    // 3 pixels of 3 bytes each.
    EXPECT_EQ(image.ippDataStep(), 9);
    image.resize(3, 2, 1);
    EXPECT_EQ(image.ippDataStep(), 9) << "three bytes per pixel whatever the channel count";
    // This step does follow the channel count: 3 pixels of 1 channel.
    EXPECT_EQ(image.dataStep(), 3);
}

TEST(KIVWorkImage, ResizeByCode)
{
    KIVWorkImage image(ImageSize_t::Size384x288);
    EXPECT_EQ(image.width(), 384);
    EXPECT_EQ(image.height(), 288);
    // SizeNone has no dimensions to apply, so the image stays at 384 x 288.
    image.resize(ImageSize_t::SizeNone);
    EXPECT_EQ(image.width(), 384);
    const auto created = KIVImage::create(ImageSize_t::Size320x240);
    EXPECT_EQ(created->width(), 320);
    EXPECT_EQ(created->colorFormat(), ColorFormat_t::RGB);
    EXPECT_EQ(created->channels(), 3);
}

TEST(KIVWorkImage, CloneCopiesSizeHeaderPixelsAndContainersInOrder)
{
    KIVWorkImage source = smallImage(10);
    source.setTimestamp(1234);
    source.setColorFormat(ColorFormat_t::HSV);
    static_cast<KIVConMultiPoints*>(source.containerGetCreate(KIVContainer::MultiPoints, "centerofmass"))->add({3, 4});
    source.containerGetCreate(KIVContainer::Segments, "segmenter");

    // The target starts with another size, another format and a container of its own, all of which
    // the clone must replace.
    KIVWorkImage copy(5, 7, 3, ColorFormat_t::RGB);
    copy.containerCreate(KIVContainer::Segments);
    copy.clone(source);
    EXPECT_EQ(copy.width(), 2);
    EXPECT_EQ(copy.height(), 2);
    EXPECT_EQ(copy.timestamp(), 1234u);
    EXPECT_EQ(copy.colorFormat(), ColorFormat_t::HSV);
    EXPECT_EQ(std::memcmp(copy.data(), source.data(), 12), 0);
    // Two and not three: the container the target had before is gone.
    ASSERT_EQ(copy.containers().size(), 2u);
    EXPECT_EQ(copy.containers()[0]->type(), KIVContainer::MultiPoints);
    EXPECT_EQ(copy.containers()[0]->name(), "centerofmass");
    EXPECT_EQ(copy.containers()[1]->type(), KIVContainer::Segments);
    EXPECT_EQ(copy.containers()[1]->name(), "segmenter");
    // A cloned container has to refer to the image that now holds it; a pointer left on the source
    // would dangle once the source is destroyed.
    EXPECT_EQ(copy.containers()[1]->image(), &copy);
    const auto* points = static_cast<const KIVConMultiPoints*>(copy.containers()[0].get());
    EXPECT_EQ(points->points(), (std::deque<kiv::ImgPoint>{{3, 4}}));

    // The copy constructor must give the same result as clone on an existing image.
    const KIVWorkImage constructed(source);
    EXPECT_EQ(constructed.containers().size(), 2u);
    EXPECT_EQ(std::memcmp(constructed.data(), source.data(), 12), 0);
}

TEST(KIVWorkImage, CloneToColorspaceConvertsTheSourceReadAsRgb)
{
    KIVWorkImage source = smallImage(0);
    // A YCbCr tag on bytes that are then converted as RGB tells the two readings apart: the
    // expected values below come from convertRgbTo on the raw bytes.
    source.setColorFormat(ColorFormat_t::YCbCr); // the tag is not looked at
    source.setTimestamp(9);
    for (auto format : {ColorFormat_t::RGB, ColorFormat_t::YCbCr, ColorFormat_t::HSV, ColorFormat_t::HLS}) {
        // Starts without a size, so the call has to take over the 2 x 2 dimensions as well.
        KIVWorkImage converted;
        converted.cloneToColorspace(source, format);
        std::vector<unsigned char> expected(12);
        // The step is 6 bytes for both buffers, 2 pixels of 3 bytes, with no padding between rows.
        kiv::convertRgbTo(format, source.data(), 6, expected.data(), 6, {2, 2});
        EXPECT_EQ(std::vector<unsigned char>(converted.data(), converted.data() + 12), expected);
        EXPECT_EQ(converted.colorFormat(), format);
        EXPECT_EQ(converted.timestamp(), 9u);
    }
    // Source and target are the same object here, so the conversion must cope with its input being
    // its output. V is the largest of the three channels, max(0, 1, 2) = 2.
    source.cloneToColorspace(source, ColorFormat_t::HSV);
    EXPECT_EQ(source.data()[2], 2) << "V of (0, 1, 2) converted in place";
}

TEST(KIVWorkImage, CopyFrom8uC1PutsTheGreyValueIntoAllChannels)
{
    // The old bytes run from 100 to 111, so none of them can pass for a grey value of 1 to 4.
    KIVWorkImage image = smallImage(100);
    // One byte per pixel, four for the 2 x 2 image, each spread over three bytes of the result.
    const unsigned char grey[] = {1, 2, 3, 4};
    image.copyFrom8uC1(grey);
    EXPECT_EQ(std::vector<unsigned char>(image.data(), image.data() + 12),
              (std::vector<unsigned char>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}));
    // Here the input already has three bytes per pixel and is taken over byte for byte.
    const unsigned char pixels[12] = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2};
    image.copyData(pixels);
    EXPECT_EQ(std::memcmp(image.data(), pixels, 12), 0);
}

} // namespace

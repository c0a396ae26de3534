// Camera frames turned into cache images with a frame source the test feeds.
#include "cameracenter.h"
#include "colorconversion.h"
#include "framesource.h"
#include "imagereception.h"
#include "jpegdecoder.h"
#include "jpegencoder.h"
#include "kivimage.h"
#include "kivimagecache.h"
#include "tesvaronimage.h"

#include "core/tesview.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>
#include <vector>

namespace {

class FakeFrames : public FrameSource
{
public:
    bool isConnected() const override { return connected; }
    const TesvaronImage* lockImage() override
    {
        ++looks;
        if (frames.empty())
            return nullptr;
        current = std::move(frames.front());
        frames.pop_front();
        current.image.data = current.bytes.data();
        locked = true;
        return &current.image;
    }
    void unlockImage() override { locked = false; }

    struct Frame
    {
        TesvaronImage image;
        std::vector<std::uint8_t> bytes;
    };
    void addRaw(int width, int height, std::size_t bytes)
    {
        Frame f;
        f.bytes.assign(bytes, 7);
        f.image = {TesvaronImage::RawRgb, width, height, nullptr, std::uint32_t(bytes), 42};
        push(std::move(f));
    }
    void addJpeg(int width, int height)
    {
        std::vector<std::uint8_t> rgb(std::size_t(width) * height * 3, 200);
        Frame f;
        tesjpeg::JpegEncoder().encode(rgb.data(), width, height, 90, f.bytes);
        f.image = {TesvaronImage::Jpeg, width, height, nullptr, std::uint32_t(f.bytes.size()), 43};
        push(std::move(f));
    }
    void addBytes(std::int32_t type, std::vector<std::uint8_t> bytes)
    {
        Frame f;
        f.bytes = std::move(bytes);
        f.image = {type, 320, 240, nullptr, std::uint32_t(f.bytes.size()), 44};
        push(std::move(f));
    }
    void push(Frame f)
    {
        frames.push_back(std::move(f));
        frames.back().image.data = frames.back().bytes.data();
    }

    std::deque<Frame> frames;
    Frame current;
    std::atomic<bool> connected{true};
    bool locked = false;
    std::atomic<int> looks{0}; // how often the reception has looked for a frame
};

class ImageReceptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TesView::imageCache = &cache;
        TesView::cameraCenter = &camera;
    }
    void TearDown() override
    {
        TesView::imageCache = nullptr;
        TesView::cameraCenter = nullptr;
    }

    KIVImageCache cache;
    CameraCenter camera;
    FakeFrames source;
};

// Every registered camera block of a format gets the frame's picture: the earlier ones copies, the
// last the image itself. An earlier block's image may go back to the cache and be lent out again
// before the later ones ask. A caller beyond the registered blocks gets nothing once the last has
// the image; every image is its holder's to give back, and the centre gives back none of them.
TEST_F(ImageReceptionTest, EveryBlockOfAFormatGetsTheFramesPicture)
{
    camera.registerColorFormat(ColorFormat_t::HSV);
    camera.registerColorFormat(ColorFormat_t::HSV);
    camera.registerColorFormat(ColorFormat_t::HSV);
    ImageReception reception;
    source.addJpeg(320, 240);
    reception.awaitNewImage(source);
    std::vector<KIVCacheDescriptor> taken;
    std::vector<unsigned char> firstPixels;
    for (int block = 0; block < 3; ++block) {
        taken.push_back(reception.getImage(ColorFormat_t::HSV));
        ASSERT_FALSE(taken.back().isNull());
        const KIVImage* image = cache.at(taken.back());
        EXPECT_EQ(image->colorFormat(), ColorFormat_t::HSV);
        EXPECT_EQ(image->timestamp(), 43u);
        const std::vector<unsigned char> pixels(image->data(), image->data() + 3 * 320 * 240);
        if (block == 0) {
            firstPixels = pixels;
            // The block is done with its image and the cache lends it out at once for another picture.
            cache.releaseImage(taken.back());
            KIVCacheDescriptor other = cache.aquireImage(ImageSize_t::Size320x240);
            std::fill_n(cache.at(other)->data(), 3 * 320 * 240, 1);
        } else {
            EXPECT_TRUE(pixels == firstPixels) << "block " << block;
        }
    }
    EXPECT_TRUE(reception.getImage(ColorFormat_t::HSV).isNull());
    EXPECT_TRUE(reception.getImage(ColorFormat_t::RGB).isNull());
    EXPECT_EQ(cache.usedCount(), 3u); // the other picture and the two later blocks' images
    source.addJpeg(320, 240);
    reception.awaitNewImage(source);
    EXPECT_EQ(cache.usedCount(), 4u); // the new frame's own image
    EXPECT_TRUE(cache.releaseImage(taken[1]));
    EXPECT_TRUE(cache.releaseImage(taken[2]));
}

TEST_F(ImageReceptionTest, UntakenImagesGoBackAtTheNextFrame)
{
    camera.registerColorFormat(ColorFormat_t::RGB);
    camera.registerColorFormat(ColorFormat_t::HLS);
    ImageReception reception;
    for (int i = 0; i < 5; ++i) {
        source.addJpeg(640, 480);
        reception.awaitNewImage(source);
        EXPECT_EQ(cache.usedCount(), 2u);
    }
    EXPECT_EQ(cache.poolSize(ImageSize_t::Size640x480), unsigned(KIVImageCache::initialImagesPerSize));
    source.connected = false;
    reception.awaitNewImage(source);
    EXPECT_EQ(cache.usedCount(), 0u);
    EXPECT_TRUE(reception.getImage(ColorFormat_t::RGB).isNull());
}

// Raw frames give an RGB image only, and only with exactly width x height x 3 bytes of a camera
// size; other frame types are skipped and the wait goes on to the next frame.
TEST_F(ImageReceptionTest, RawFramesByTheirRules)
{
    camera.registerColorFormat(ColorFormat_t::HSV);
    ImageReception reception;
    struct Case
    {
        int width, height;
        std::size_t bytes;
        bool image;
    };
    const Case cases[] = {
        {320, 240, 320 * 240 * 3, true}, {320, 240, 320 * 240 * 3 - 1, false}, {320, 240, 320 * 240 * 3 + 1, false},
        {640, 480, 640 * 480 * 3, true}, {384, 288, 384 * 288 * 3, false},     {-320, -240, 320 * 240 * 3, false},
    };
    for (const Case& c : cases) {
        source.addBytes(1, {1, 2, 3});
        source.addRaw(c.width, c.height, c.bytes);
        reception.awaitNewImage(source);
        EXPECT_TRUE(source.frames.empty());
        EXPECT_FALSE(source.locked);
        EXPECT_EQ(TesView::imageSize.load(), unsigned(c.bytes));
        EXPECT_TRUE(reception.getImage(ColorFormat_t::HSV).isNull());
        const KIVCacheDescriptor rgb = reception.getImage(ColorFormat_t::RGB);
        EXPECT_EQ(!rgb.isNull(), c.image) << c.width << " " << c.bytes;
        if (c.image) {
            EXPECT_EQ(cache.at(rgb)->colorFormat(), ColorFormat_t::RGB);
            EXPECT_EQ(cache.at(rgb)->data()[0], 7);
            KIVCacheDescriptor taken = rgb;
            cache.releaseImage(taken);
        }
    }
    EXPECT_EQ(cache.usedCount(), 0u);
}

// Only the camera's sizes are accepted, whatever the frame's header claims; nothing is decoded
// past a damaged stream, with an RGB image as the decoder's target or without.
TEST_F(ImageReceptionTest, JpegFramesOfOtherSizesOrDamagedGiveNothing)
{
    camera.registerColorFormat(ColorFormat_t::YCbCr);
    for (const bool withRgb : {false, true}) {
        SCOPED_TRACE(withRgb ? "with RGB" : "without RGB");
        if (withRgb)
            camera.registerColorFormat(ColorFormat_t::RGB);
        ImageReception reception;
        source.addJpeg(384, 288);
        reception.awaitNewImage(source);
        KIVCacheDescriptor d = reception.getImage(ColorFormat_t::YCbCr);
        EXPECT_EQ(d.cache(), ImageSize_t::Size384x288);
        cache.releaseImage(d);

        source.addJpeg(800, 600);
        source.addJpeg(320, 240);
        std::vector<std::uint8_t> cut = source.frames.back().bytes;
        cut.resize(cut.size() / 2);
        source.frames.pop_back();
        source.addBytes(TesvaronImage::Jpeg, cut);
        source.addBytes(TesvaronImage::Jpeg, {0xff, 0xd8, 0xff, 0x00, 0x13});
        source.addBytes(TesvaronImage::Jpeg, std::vector<std::uint8_t>(ImageReception::MaxFrameBytes + 1, 0xff));
        while (!source.frames.empty()) {
            reception.awaitNewImage(source);
            EXPECT_TRUE(reception.getImage(ColorFormat_t::YCbCr).isNull());
            EXPECT_TRUE(reception.getImage(ColorFormat_t::RGB).isNull());
        }
        EXPECT_EQ(cache.usedCount(), 0u);
    }
}

// The RGB image is the decoded picture and the other formats are converted from the same pixels.
TEST_F(ImageReceptionTest, OtherFormatsAreConvertedFromTheRgbImage)
{
    camera.registerColorFormat(ColorFormat_t::RGB);
    camera.registerColorFormat(ColorFormat_t::HSV);
    ImageReception reception;
    source.addJpeg(320, 240);
    const std::vector<std::uint8_t> jpeg = source.frames.back().bytes;
    reception.awaitNewImage(source);
    KIVCacheDescriptor rgb = reception.getImage(ColorFormat_t::RGB);
    KIVCacheDescriptor hsv = reception.getImage(ColorFormat_t::HSV);
    ASSERT_FALSE(rgb.isNull());
    ASSERT_FALSE(hsv.isNull());
    std::vector<std::uint8_t> decoded;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(tesjpeg::JpegDecoder(320, 240).decode(jpeg.data(), jpeg.size(), decoded, &width, &height));
    ASSERT_TRUE(std::equal(decoded.begin(), decoded.end(), cache.at(rgb)->data()));
    std::vector<std::uint8_t> converted(decoded.size());
    kiv::convertRgbToHsv(decoded.data(), width * 3, converted.data(), width * 3, {width, height});
    EXPECT_TRUE(std::equal(converted.begin(), converted.end(), cache.at(hsv)->data()));
    EXPECT_EQ(cache.at(rgb)->timestamp(), cache.at(hsv)->timestamp());
    cache.releaseImage(rgb);
    cache.releaseImage(hsv);
}

// Waits for a new image on a thread of its own. No frame ever comes, so a stop that went unheard
// would hold the wait for good: one still held when the object goes is let go by a lost connection,
// so that the test fails instead of hanging.
class PendingWait
{
public:
    PendingWait(ImageReception& reception, FakeFrames& source) : m_source(source)
    {
        m_thread = std::thread([this, &reception] {
            reception.awaitNewImage(m_source);
            m_ended = true;
        });
    }
    ~PendingWait()
    {
        m_source.connected = false;
        m_thread.join();
        m_source.connected = true;
    }
    bool ended() const { return m_ended; }

private:
    FakeFrames& m_source;
    std::atomic<bool> m_ended{false};
    std::thread m_thread;
};

// A stop that comes before the wait begins ends it; so does one during the wait.
TEST_F(ImageReceptionTest, AStopEndsAPendingOrTheNextWait)
{
    ImageReception reception;
    reception.endWait();
    {
        const PendingWait next(reception, source);
        EXPECT_TRUE(TestWait::waitFor([&] { return next.ended(); })) << "the stop came before the wait";
    }
    const int before = source.looks;
    const PendingWait pending(reception, source);
    // Having looked twice, the wait has been through a pause without a frame and has gone on.
    ASSERT_TRUE(TestWait::waitFor([&] { return source.looks >= before + 2; }));
    EXPECT_FALSE(pending.ended());
    reception.endWait();
    EXPECT_TRUE(TestWait::waitFor([&] { return pending.ended(); })) << "the stop came during the wait";
}

} // namespace

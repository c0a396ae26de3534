/*
 * Checks the JPEG encoder and decoder against each other on a synthetic two-coloured picture, so
 * no image files are needed. The helpers paint the picture and compress it at quality 90; the
 * tests decode the result and compare size and sample pixels. The remaining tests cover refusals:
 * a caller's buffer that is too small, damaged or missing input, and arguments out of range. One
 * decoder is kept through a series of failures to show that it can still be used afterwards.
 */
#include "jpegdecoder.h"
#include "jpegencoder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace tesjpeg;

namespace {

// Left half red, right half blue: flat areas survive JPEG within a few levels.
std::vector<std::uint8_t> twoColours(int width, int height)
{
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows follow each other without padding, three bytes to a pixel. At width 320, the
            // pixel x=5, y=2 starts at (2 * 320 + 5) * 3 = 1935.
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
            p[0] = x < width / 2 ? 200 : 20;
            p[1] = 30;
            p[2] = x < width / 2 ? 20 : 200;
        }
    return rgb;
}

// A failed encode is recorded with EXPECT because ASSERT cannot be used in a function that returns
// a value; the test then goes on with whatever is in the vector.
std::vector<std::uint8_t> encoded(int width, int height)
{
    JpegEncoder encoder;
    std::vector<std::uint8_t> jpeg;
    EXPECT_GT(encoder.encode(twoColours(width, height).data(), width, height, 90, jpeg), 0);
    return jpeg;
}

} // namespace

TEST(JpegTest, RoundTripKeepsSizeAndColours)
{
    // 33 by 17 is no multiple of the 8-pixel JPEG block in either direction, so the padding of the
    // last blocks must not show in the decoded size.
    for (auto [w, h] : {std::pair{320, 240}, std::pair{640, 480}, std::pair{33, 17}}) {
        std::vector<std::uint8_t> jpeg = encoded(w, h);
        JpegDecoder decoder;
        int width = 0, height = 0;
        ASSERT_TRUE(decoder.readHeader(jpeg.data(), jpeg.size(), &width, &height));
        EXPECT_EQ(width, w);
        std::vector<std::uint8_t> rgb;
        ASSERT_TRUE(decoder.decode(jpeg.data(), jpeg.size(), rgb, &width, &height));
        ASSERT_EQ(rgb.size(), std::size_t(w * h * 3));
        EXPECT_EQ(height, h);
        // Samples the middle row at one eighth and seven eighths of the width, far from the colour
        // edge, where compression blurs. For 320 by 240 these are columns 40 and 280, at byte
        // offsets 115320 and 116040.
        std::size_t left = (std::size_t(h / 2) * w + w / 8) * 3;
        std::size_t right = (std::size_t(h / 2) * w + w * 7 / 8) * 3;
        EXPECT_NEAR(rgb[left], 200, 6);
        EXPECT_NEAR(rgb[left + 2], 20, 6);
        EXPECT_NEAR(rgb[right], 20, 6);
        EXPECT_NEAR(rgb[right + 2], 200, 6);
    }
}

TEST(JpegTest, CallerBufferMustHoldThePicture)
{
    std::vector<std::uint8_t> jpeg = encoded(64, 48);
    JpegDecoder decoder;
    std::vector<std::uint8_t> buffer(64 * 48 * 3);
    int w = 0, h = 0;
    // The picture needs 64 * 48 * 3 = 9216 bytes. A buffer of 9215 is refused, and one of exactly
    // 9216 is enough.
    EXPECT_FALSE(decoder.decode(jpeg.data(), jpeg.size(), buffer.data(), buffer.size() - 1, &w, &h));
    EXPECT_TRUE(decoder.decode(jpeg.data(), jpeg.size(), buffer.data(), buffer.size(), &w, &h));
    EXPECT_EQ(w, 64);
}

TEST(JpegTest, BadInputIsRefusedNotFatal)
{
    std::vector<std::uint8_t> jpeg = encoded(320, 240);
    std::vector<std::uint8_t> corrupt = jpeg;
    // The first third stays intact; after that every seventh byte is overwritten, so the damage is
    // spread over the rest of the data.
    for (std::size_t i = corrupt.size() / 3; i < corrupt.size(); i += 7)
        corrupt[i] = static_cast<std::uint8_t>(std::rand());
    std::vector<std::uint8_t> truncated(jpeg.begin(), jpeg.begin() + jpeg.size() / 2);
    std::vector<std::uint8_t> headerOnly(jpeg.begin(), jpeg.begin() + 20);
    std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g'};
    JpegDecoder decoder;
    // This decoder takes at most 200 by 200, so the 320 by 240 picture is refused although its
    // data is valid.
    JpegDecoder small(200, 200);
    std::vector<std::uint8_t> rgb;
    int w = 0, h = 0;
    EXPECT_FALSE(decoder.decode(truncated.data(), truncated.size(), rgb, &w, &h)) << "truncated";
    EXPECT_FALSE(decoder.decode(headerOnly.data(), headerOnly.size(), rgb, &w, &h)) << "header only";
    EXPECT_FALSE(decoder.decode(text.data(), text.size(), rgb, &w, &h)) << "text";
    EXPECT_FALSE(decoder.decode(nullptr, 100, rgb, &w, &h)) << "null";
    EXPECT_FALSE(decoder.decode(jpeg.data(), 0, rgb, &w, &h)) << "empty";
    EXPECT_FALSE(small.decode(jpeg.data(), jpeg.size(), rgb, &w, &h)) << "larger than the decoder's limit";
    decoder.decode(corrupt.data(), corrupt.size(), rgb, &w, &h); // may decode garbage, must not crash
    // The same decoder has just been through all the failures above, so none of them may leave
    // state behind that spoils a later picture.
    EXPECT_TRUE(decoder.decode(jpeg.data(), jpeg.size(), rgb, &w, &h)) << "the decoder recovers";
}

TEST(JpegTest, EncoderRefusesBadArguments)
{
    JpegEncoder encoder;
    // Ninety bytes hold exactly 10 by 3 pixels. The last call succeeds with this buffer, which
    // shows that the quality values 0 and 101 and the null pointer were refused on their own
    // account.
    std::vector<std::uint8_t> rgb(30 * 3);
    std::vector<std::uint8_t> jpeg;
    EXPECT_EQ(encoder.encode(rgb.data(), 0, 10, 75, jpeg), -1);
    EXPECT_EQ(encoder.encode(rgb.data(), 10, -1, 75, jpeg), -1);
    EXPECT_EQ(encoder.encode(rgb.data(), 10, 3, 0, jpeg), -1);
    EXPECT_EQ(encoder.encode(rgb.data(), 10, 3, 101, jpeg), -1);
    EXPECT_EQ(encoder.encode(nullptr, 10, 3, 75, jpeg), -1);
    EXPECT_GT(encoder.encode(rgb.data(), 10, 3, 75, jpeg), 0);
}

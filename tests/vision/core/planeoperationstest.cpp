// Border replication, the 3x3 convolution, the threshold, the channel operations and the aligned
// buffers, on small planes worked out by hand.
#include "pixelkernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using Plane = std::vector<std::uint8_t>;

TEST(ReplicateBorder, RepeatsTheNearestPixelIntoTheFrameCornersIncluded)
{
    // The 3 x 2 source lies one row down and one column in from the target's corner. That leaves 4
    // - 2 - 1 = 1 row below and 5 - 3 - 1 = 1 column to the right to be filled.
    const Plane source = {1, 2, 3, /**/ 4, 5, 6};
    Plane target(5 * 4, 0);
    ASSERT_TRUE(kiv::replicateBorder(source.data(), 3, {3, 2}, target.data(), 5, {5, 4}, 1, 1));
    const Plane expected = {1, 1, 2, 3, 3, //
                            1, 1, 2, 3, 3, //
                            4, 4, 5, 6, 6, //
                            4, 4, 5, 6, 6};
    EXPECT_EQ(target, expected);
}

TEST(ReplicateBorder, RefusesASourceThatDoesNotFitAtThatPlace)
{
    const Plane source(3 * 2, 7);
    Plane target(5 * 4, 0);
    struct Case
    {
        kiv::RegionSize targetSize;
        int top, left;
    };
    // In turn: rows 3 + 2 exceed 4, columns 3 + 3 exceed 5, a target width of 2 is below the
    // source's 3, and the top offset is negative.
    for (const Case& c : {Case{{5, 4}, 3, 1}, Case{{5, 4}, 1, 3}, Case{{2, 4}, 0, 0}, Case{{5, 4}, -1, 0}}) {
        EXPECT_FALSE(kiv::replicateBorder(source.data(), 3, {3, 2}, target.data(), 5, c.targetSize, c.top, c.left));
    }
    // All cases share one target, so this single check shows that none of the refused calls wrote
    // anything before giving up.
    EXPECT_EQ(target, Plane(5 * 4, 0));
}

// Filters the inner region of a bordered plane; the result has the inner size.
Plane convolve(const Plane& bordered, int borderedWidth, const kiv::Kernel3x3& kernel)
{
    // The kernel reads one pixel in each direction, so a frame of one pixel is lost on each side.
    // The plane must consist of whole rows, since its height is derived from its size.
    const int width = borderedWidth - 2;
    const int height = int(bordered.size()) / borderedWidth - 2;
    // The filler value makes a pixel that the filter failed to write stand out from a computed 0.
    Plane result(std::size_t(width * height), 0xee);
    // The source pointer addresses pixel (1, 1) of the bordered plane, one row and one column in;
    // the filter reads in front of it.
    kiv::convolve3x3(bordered.data() + borderedWidth + 1, borderedWidth, result.data(), width, {width, height}, kernel);
    return result;
}

TEST(Convolve3x3, AppliesTheKernelMirroredSoAnImpulseReproducesIt)
{
    // One pixel of 10 in a 3 x 3 plane framed by zeros: convolution (not correlation) puts
    // kernel value k at the offset it has in the kernel's own layout.
    Plane bordered(5 * 5, 0);
    // The result's first pixel sees the impulse at the lower right of its window. Mirroring pairs
    // that place with kernel[0], giving 1 * 10 = 10, whereas correlation would pair it with 9 and
    // give 90.
    bordered[2 * 5 + 2] = 10;
    const Plane expected = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    EXPECT_EQ(convolve(bordered, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9}), expected);
}

TEST(Convolve3x3, SobelKernelsKeepOneEdgePolarityAndClamp)
{
    // Mirroring turns the usual reading around: the column of positive values meets the pixels on
    // the left, so this kernel computes left minus right and responds where brightness falls.
    const kiv::Kernel3x3 darkerToTheRight = {-1, 0, 1, -2, 0, 2, -1, 0, 1};
    const kiv::Kernel3x3 brighterToTheRight = {1, 0, -1, 2, 0, -2, 1, 0, -1};
    struct Case
    {
        std::uint8_t left, right;
        kiv::Kernel3x3 kernel;
        Plane row;
    };
    const Case cases[] = {
        {100, 80, darkerToTheRight, {0, 80, 80, 0}}, // (100 - 80) * (1 + 2 + 1)
        {100, 80, brighterToTheRight, {0, 0, 0, 0}}, // negative, clamped to 0
        {80, 100, brighterToTheRight, {0, 80, 80, 0}},
        {200, 50, darkerToTheRight, {0, 255, 255, 0}}, // 600 clamped to 255
    };
    for (const Case& c : cases) {
        // 4 x 2 plane, left half and right half, framed by its repeated edge pixels
        const Plane row = {c.left, c.left, c.left, c.right, c.right, c.right};
        Plane bordered;
        // Four equal rows leave two after filtering, which is why the expected row is repeated
        // once.
        for (int y = 0; y < 4; ++y)
            bordered.insert(bordered.end(), row.begin(), row.end());
        Plane expected = c.row;
        expected.insert(expected.end(), c.row.begin(), c.row.end());
        EXPECT_EQ(convolve(bordered, 6, c.kernel), expected) << int(c.left) << " | " << int(c.right);
    }
}

// The formula written out, in 64 bits.
Plane directConvolution(const Plane& bordered, int borderedWidth, const kiv::Kernel3x3& kernel)
{
    const int width = borderedWidth - 2;
    const int height = int(bordered.size()) / borderedWidth - 2;
    Plane result;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // A kernel value of -2147483647 times a byte of 255 does not fit in 32 bits, so the
            // reference sums in 64 and clamps only at the end.
            std::int64_t sum = 0;
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    sum += std::int64_t(bordered[std::size_t((y + j) * borderedWidth + x + i)])
                        * kernel[std::size_t((2 - i) + 3 * (2 - j))];
            result.push_back(std::uint8_t(std::clamp<std::int64_t>(sum, 0, 255)));
        }
    }
    return result;
}

TEST(Convolve3x3, EqualsTheFormulaForSmallAndLargeKernelsOnEveryInstructionSet)
{
    std::mt19937 random(3);
    // The inner size is 65 x 21. A width of 65 is one more than a multiple of 8, 16, 32 and 64, so
    // code that works in blocks of such a size has a pixel left over in each row.
    Plane bordered(std::size_t(67 * 23));
    for (std::uint8_t& value : bordered)
        value = std::uint8_t(random());
    // The kernels differ in the width their sums need: 1000 * 255 = 255000 is beyond 16 bits, and
    // the last one is beyond 32.
    const kiv::Kernel3x3 kernels[] = {
        {-1, 0, 1, -2, 0, 2, -1, 0, 1},         {1, 2, 3, 4, 5, 6, 7, 8, 9},
        {-3, 5, -7, 11, -13, 17, -19, 23, -29}, // 128 in all: the largest 16-bit sums
        {0, 0, 0, 0, 1000, 0, 0, 0, 0},         {300, -200, 100, -300, 200, -100, 7, 0, -7},
        {-2147483647, 0, 0, 0, 1, 0, 0, 0, 0},
    };
    for (const kiv::Kernel3x3& kernel : kernels) {
        const Plane expected = directConvolution(bordered, 67, kernel);
        // Which instruction sets are tried depends on the machine; each has to give the reference
        // result byte for byte.
        for (kiv::InstructionSet set : kiv::availableInstructionSets()) {
            Plane result(std::size_t(65 * 21));
            kiv::convolve3x3(bordered.data() + 67 + 1, 67, result.data(), 65, {65, 21}, kernel, set);
            EXPECT_EQ(result, expected) << "kernel starting " << kernel[0] << ", " << kiv::instructionSetName(set);
        }
    }
}

TEST(ZeroBelowThreshold, ClearsOnlyValuesStrictlyBelowTheThreshold)
{
    struct Case
    {
        std::uint8_t threshold;
        Plane expected;
    };
    const Plane values = {0, 9, 10, 11, 254, 255};
    // A value equal to the threshold stays, as 10 does in the first case. Threshold 0 clears
    // nothing because no byte lies below it, and 255 keeps only 255.
    for (const Case& c : {Case{10, {0, 0, 10, 11, 254, 255}}, Case{0, values}, Case{255, {0, 0, 0, 0, 0, 255}}}) {
        Plane plane = values;
        kiv::zeroBelowThreshold(plane.data(), 3, {3, 2}, c.threshold);
        EXPECT_EQ(plane, c.expected) << "threshold " << int(c.threshold);
    }
}

TEST(ZeroBelowThreshold, LeavesBytesBetweenRowsAlone)
{
    // Rows are 3 bytes apart but only 2 wide. The 7 in between is below the threshold of 9, so it
    // would become 0 if it were treated as a pixel.
    Plane plane = {1, 1, 7, /**/ 1, 1, 7};
    kiv::zeroBelowThreshold(plane.data(), 3, {2, 2}, 9);
    EXPECT_EQ(plane, (Plane{0, 0, 7, 0, 0, 7}));
}

TEST(ChannelOperations, CopyPlaneIntoOneChannelThenRepeatIt)
{
    Plane image = {1, 2, 3, 4, 5, 6};
    const Plane grey = {70, 80};
    ASSERT_TRUE(kiv::copyPlaneToChannel(grey.data(), 2, image.data(), 6, {2, 1}, 1));
    EXPECT_EQ(image, (Plane{1, 70, 3, 4, 80, 6}));
    // Each entry names the old channel that moves to that place: {2, 1, 0} turns (1, 70, 3) into
    // (3, 70, 1).
    ASSERT_TRUE(kiv::swapChannels(image.data(), 6, {2, 1}, {2, 1, 0}));
    EXPECT_EQ(image, (Plane{3, 70, 1, 6, 80, 4}));
    // Channel numbers may repeat. Naming channel 1 three times spreads the copied grey value over
    // the whole pixel.
    ASSERT_TRUE(kiv::swapChannels(image.data(), 6, {2, 1}, {1, 1, 1}));
    EXPECT_EQ(image, (Plane{70, 70, 70, 80, 80, 80}));
}

TEST(ChannelOperations, RefuseChannelNumbersOutsideTheImage)
{
    Plane image = {1, 2, 3};
    const Plane grey = {9};
    EXPECT_FALSE(kiv::copyPlaneToChannel(grey.data(), 1, image.data(), 3, {1, 1}, 3));
    EXPECT_FALSE(kiv::copyPlaneToChannel(grey.data(), 1, image.data(), 3, {1, 1}, -1));
    // Channel 3 sits in the middle of an otherwise valid order, so the order must be checked as a
    // whole before the pixel is changed.
    EXPECT_FALSE(kiv::swapChannels(image.data(), 3, {1, 1}, {0, 3, 1}));
    EXPECT_EQ(image, (Plane{1, 2, 3}));
}

TEST(AlignedBuffer, AllocatesAlignedAndHandsOverOnMove)
{
    kiv::AlignedBuffer buffer(1000);
    ASSERT_NE(buffer.data(), nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.data()) % kiv::AlignedBuffer::alignment, 0u);
    EXPECT_EQ(buffer.size(), 1000u);
    std::uint8_t* data = buffer.data();
    kiv::AlignedBuffer moved(std::move(buffer));
    // The move passes on the same memory block without copying it, and the source must drop its
    // pointer so that the block has one owner.
    EXPECT_EQ(moved.data(), data);
    EXPECT_EQ(buffer.data(), nullptr);
    // A size of 0 gives up the current block and leaves a null pointer, not an empty allocation.
    moved.allocate(0);
    EXPECT_EQ(moved.data(), nullptr);
    EXPECT_EQ(moved.size(), 0u);
}

} // namespace

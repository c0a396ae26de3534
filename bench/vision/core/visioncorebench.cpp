// Pixel kernels, colour segmentation and line detection on 640 x 480 camera-like frames.
// Build in Release; the time_per_pixel counter is the figure to compare with the budgets
// (conversions 2 ns, segmentation with the largest segment 4 ns, line detection 3 ns).
#include "colorconversion.h"
#include "kivconsegments.h"
#include "kivlinedetector.h"
#include "kivsegmenter.h"
#include "kivworkimage.h"
#include "pixelkernels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int frameWidth = 640;
constexpr int frameHeight = 480;

const std::array<kiv::Color, 8> objectColors = {{
    {200, 30, 30},
    {30, 160, 40},
    {40, 60, 190},
    {220, 200, 40},
    {230, 120, 20},
    {130, 40, 150},
    {40, 180, 190},
    {235, 235, 235},
}};

// A floor with a lighting gradient, a dark line down the middle, objects of eight colours and
// sensor noise: runs break up as in a real camera picture.
const KIVWorkImage& cameraFrame()
{
    static const KIVWorkImage frame = [] {
        KIVWorkImage image(frameWidth, frameHeight, 3, ColorFormat_t::RGB);
        std::mt19937 random(1);
        std::uniform_int_distribution noise(-12, 12);
        for (int y = 0; y < frameHeight; ++y) {
            for (int x = 0; x < frameWidth; ++x) {
                int value = 110 + y / 8;
                kiv::Color color{std::uint8_t(value), std::uint8_t(value), std::uint8_t(value - 10)};
                if (std::abs(x - 320 - (y - 240) / 4) < 12)
                    color = {35, 35, 35};
                for (std::size_t i = 0; i < objectColors.size(); ++i) {
                    const int cx = 70 + int(i % 4) * 160, cy = 120 + int(i / 4) * 240;
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) < 55 * 55)
                        color = objectColors[i];
                }
                unsigned char* pixel = image.data() + (y * frameWidth + x) * 3;
                pixel[0] = std::uint8_t(std::clamp(color.red + noise(random), 0, 255));
                pixel[1] = std::uint8_t(std::clamp(color.green + noise(random), 0, 255));
                pixel[2] = std::uint8_t(std::clamp(color.blue + noise(random), 0, 255));
            }
        }
        return image;
    }();
    return frame;
}

void countPixels(benchmark::State& state)
{
    const double pixels = double(frameWidth) * frameHeight;
    state.SetItemsProcessed(state.iterations() * std::int64_t(pixels));
    // seconds per pixel, shown with its SI prefix (n for nanoseconds)
    state.counters["time_per_pixel"] =
        benchmark::Counter(pixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void conversion(benchmark::State& state, kiv::ConversionFunction convert, int targetChannels)
{
    const KIVWorkImage& frame = cameraFrame();
    std::vector<unsigned char> target(std::size_t(frameWidth * frameHeight * targetChannels));
    for (auto _ : state) {
        convert(frame.data(), frameWidth * 3, target.data(), frameWidth * targetChannels, {frameWidth, frameHeight});
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    countPixels(state);
}

// Every conversion with every instruction set this processor offers.
void registerConversions()
{
    const struct
    {
        const char* name;
        kiv::ConversionFunction kiv::ColorConversionKernels::*kernel;
        int targetChannels;
    } conversions[] = {
        {"YCbCr", &kiv::ColorConversionKernels::toYCbCr, 3},
        {"Hsv", &kiv::ColorConversionKernels::toHsv, 3},
        {"Hls", &kiv::ColorConversionKernels::toHls, 3},
        {"Grey", &kiv::ColorConversionKernels::toGrey, 1},
    };
    for (kiv::InstructionSet set : kiv::availableInstructionSets()) {
        for (const auto& c : conversions) {
            const std::string name = std::string("conversion/") + c.name + "/" + kiv::instructionSetName(set);
            benchmark::RegisterBenchmark(name.c_str(), conversion, kiv::colorConversionKernels(set).*c.kernel,
                                         c.targetChannels);
        }
    }
}

void copy(benchmark::State& state)
{
    const KIVWorkImage& frame = cameraFrame();
    KIVWorkImage target(frameWidth, frameHeight, 3, ColorFormat_t::RGB);
    for (auto _ : state) {
        kiv::copyPixels(frame.data(), frameWidth * 3, target.data(), frameWidth * 3, {frameWidth, frameHeight});
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(copy);

// Eight classes learned around the object colours, tolerance values either side in each channel.
// With 14 the objects come out whole; with 10 the noise reaches past the classes, objects break
// into many runs and the segments run out.
std::list<kiv::Segment> objectClasses(int tolerance)
{
    std::list<kiv::Segment> classes;
    for (const kiv::Color& color : objectColors) {
        kiv::Segment cls;
        const std::array<int, 3> channels = {color.red, color.green, color.blue};
        for (unsigned c = 0; c < 3; ++c)
            for (int v = std::max(channels[c] - tolerance, 0); v <= std::min(channels[c] + tolerance, 255); ++v)
                cls.colorIndex(c).set(std::uint8_t(v), true);
        cls.setMeanColor(color);
        classes.push_back(cls);
    }
    return classes;
}

void segmentationWithLargestSegment(benchmark::State& state)
{
    KIVWorkImage image(cameraFrame());
    KIVSegmenter segmenter;
    segmenter.setColorSegments(objectClasses(int(state.range(0))));
    for (auto _ : state) {
        image.reset(); // as a cache image arrives: no containers
        segmenter.doSegmentation(&image);
        auto* segments = static_cast<KIVConSegments*>(image.container(KIVContainer::Segments));
        kiv::rlSegment largest{};
        benchmark::DoNotOptimize(segments->getLargestSegment(3, &largest, 0));
    }
    countPixels(state);
    auto* segments = static_cast<KIVConSegments*>(image.container(KIVContainer::Segments));
    state.counters["runs"] = segments->runCount();
    state.counters["segments"] = segments->segmentCount();
}
BENCHMARK(segmentationWithLargestSegment)->ArgName("tolerance")->Arg(14)->Arg(10);

void lineDetection(benchmark::State& state)
{
    KIVWorkImage image(cameraFrame());
    KIVLineDetector detector;
    int line = -1;
    for (auto _ : state) {
        detector.doSobel(&image, 40, true);
        line = detector.findLine(frameHeight - 41, frameHeight - 21);
        benchmark::DoNotOptimize(line);
    }
    countPixels(state);
    state.counters["line"] = line;
}
BENCHMARK(lineDetection);

} // namespace

int main(int argc, char** argv)
{
    kiv::initialisePixelKernels();
    registerConversions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

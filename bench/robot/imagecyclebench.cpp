// The whole image cycle at 640 x 480 through the real blocks: JPEG frames of the simulated floor
// decoded into an RGB camera image, segmented by eight colour classes, and the largest segment of
// one class turned into the extractor's outputs. The decoding alone is measured beside it.
#include "imagecyclerig.h"
#include "jpegdecoder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void BM_ImageCycleEightClasses(benchmark::State& state)
{
    imagecycle::runBlockCycle(state, ColorFormat_t::RGB);
}
BENCHMARK(BM_ImageCycleEightClasses)->Unit(benchmark::kMillisecond);

void BM_DecodeSameJpeg(benchmark::State& state)
{
    const std::vector<std::vector<std::uint8_t>> jpegs = imagecycle::floorJpegs(640, 480);
    tesjpeg::JpegDecoder decoder(640, 480);
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t>& jpeg = jpegs[next++ % jpegs.size()];
        benchmark::DoNotOptimize(decoder.decode(jpeg.data(), jpeg.size(), rgb, &width, &height));
    }
}
BENCHMARK(BM_DecodeSameJpeg)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Blocks own canvas items and pictures, which need an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The flags are read before the application takes the locale from the environment, where a
    // decimal comma would refuse "0.01".
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

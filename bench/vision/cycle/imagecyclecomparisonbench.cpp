// The image cycle at 640 x 480 with eight colour classes beside OpenCV doing the same job on the
// same JPEG frames of the simulated floor, in one run: decode, HSV, one inRange per class,
// connected components with statistics, the largest component. OpenCV runs on one thread.
// Ours runs through the real camera, segmenter and extractor blocks with RGB and with HSV classes.
#include "imagecyclerig.h"
#include "jpegdecoder.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

namespace {

void BM_CycleBlocks(benchmark::State& state, ColorFormat_t::colorFormat_t format)
{
    imagecycle::runBlockCycle(state, format);
}
BENCHMARK_CAPTURE(BM_CycleBlocks, rgb, ColorFormat_t::RGB)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CycleBlocks, hsv, ColorFormat_t::HSV)->Unit(benchmark::kMillisecond);

void BM_DecodeOurs(benchmark::State& state)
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
BENCHMARK(BM_DecodeOurs)->Unit(benchmark::kMillisecond);

// The class colours in OpenCV's HSV (hue 0..180), widened to boxes.
struct HsvBox
{
    cv::Scalar low;
    cv::Scalar high;
};

std::vector<HsvBox> hsvBoxes()
{
    std::vector<HsvBox> boxes;
    for (const kiv::Color& colour : imagecycle::classColours()) {
        cv::Mat bgr(1, 1, CV_8UC3, cv::Scalar(colour.blue, colour.green, colour.red));
        cv::Mat hsv;
        cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
        const cv::Vec3b centre = hsv.at<cv::Vec3b>(0, 0);
        const int widths[] = {8, 2 * imagecycle::classTolerance, 2 * imagecycle::classTolerance};
        HsvBox box;
        for (int c = 0; c < 3; ++c) {
            box.low[c] = std::max(centre[c] - widths[c], 0);
            box.high[c] = std::min(centre[c] + widths[c], c == 0 ? 180 : 255);
        }
        boxes.push_back(box);
    }
    return boxes;
}

// The label with the greatest area other than the background, or 0 without one.
int largestComponent(const cv::Mat& stats, int count)
{
    int best = 0;
    for (int label = 1; label < count; ++label)
        if (best == 0 || stats.at<int>(label, cv::CC_STAT_AREA) > stats.at<int>(best, cv::CC_STAT_AREA))
            best = label;
    return best;
}

void BM_CycleOpenCv(benchmark::State& state)
{
    const std::vector<std::vector<std::uint8_t>> jpegs = imagecycle::floorJpegs(640, 480);
    const std::vector<HsvBox> boxes = hsvBoxes();
    cv::Mat bgr, hsv, mask, labels, stats, centroids;
    std::size_t next = 0;
    int firstClassArea = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t>& jpeg = jpegs[next++ % jpegs.size()];
        cv::imdecode(cv::Mat(1, int(jpeg.size()), CV_8UC1, const_cast<std::uint8_t*>(jpeg.data())), cv::IMREAD_COLOR,
                     &bgr);
        cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
        for (std::size_t c = 0; c < boxes.size(); ++c) {
            cv::inRange(hsv, boxes[c].low, boxes[c].high, mask);
            const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 4, CV_32S);
            const int best = largestComponent(stats, count);
            benchmark::DoNotOptimize(best);
            if (c == 0)
                firstClassArea = best ? stats.at<int>(best, cv::CC_STAT_AREA) : 0;
        }
    }
    state.counters["found"] = firstClassArea > 0 ? 1 : 0;
}
BENCHMARK(BM_CycleOpenCv)->Unit(benchmark::kMillisecond);

void BM_DecodeOpenCv(benchmark::State& state)
{
    const std::vector<std::vector<std::uint8_t>> jpegs = imagecycle::floorJpegs(640, 480);
    cv::Mat bgr;
    std::size_t next = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t>& jpeg = jpegs[next++ % jpegs.size()];
        cv::imdecode(cv::Mat(1, int(jpeg.size()), CV_8UC1, const_cast<std::uint8_t*>(jpeg.data())), cv::IMREAD_COLOR,
                     &bgr);
        benchmark::DoNotOptimize(bgr.data);
    }
}
BENCHMARK(BM_DecodeOpenCv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Blocks own canvas items and pictures, which need an application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The flags are read before the application takes the locale from the environment, where a
    // decimal comma would refuse "0.01".
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    cv::setNumThreads(1);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The camera dialog's share of the GUI thread per frame: one hand-over into the viewer and one
// paint of a 640 x 480 picture, at the dialog's usual size and at full screen.
#include "kivdialoghelper.h"
#include "kivimage.h"
#include "kivimagecache.h"
#include "kivwidget.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_ViewerFrame(benchmark::State& state)
{
    KIVImageCache cache;
    KIVDialogHelper::setImageCache(&cache);
    KIVDialogHelper helper;
    KIVWidget viewer;
    helper.setViewer(&viewer);
    viewer.resize(int(state.range(0)), int(state.range(1)));
    QImage screen(viewer.size(), QImage::Format_RGB32);
    KIVCacheDescriptor frame = cache.aquireImage(ImageSize_t::Size640x480);
    for (int i = 0; i < 640 * 480 * 3; ++i)
        cache.at(frame)->data()[i] = static_cast<unsigned char>(i * 7);
    for (auto _ : state) {
        helper.setImageCopy(frame);
        helper.dh_updateCustomWidget(0);
        viewer.render(&screen);
    }
    state.counters["imagesLent"] = cache.usedCount();
    cache.releaseImage(frame);
    KIVDialogHelper::setImageCache(nullptr);
}
BENCHMARK(BM_ViewerFrame)->Args({400, 300})->Args({1280, 960})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The flags are read before the application takes the locale from the environment, where a
    // decimal comma would refuse "0.01".
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

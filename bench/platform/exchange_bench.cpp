// The robot link against a simulator process on loopback: one exchange (command out, readings
// back), and camera frames at 640 x 480 JPEG as fast as the robot sends them.
// Run: build/bench/tesvaroncom_bench --benchmark_repetitions=5
#include "simcontrol.h"
#include "simprocess.h"
#include "tesvaroncom.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

bool connectTo(TesvaronCom& com, const SimProcess& sim)
{
    com.setImagePort(0);
    com.stopAsyncCommunication();
    return sim.running() && com.connectToHost(sim.address().c_str(), false) && com.isConnected();
}

void exchangeRoundTrip(benchmark::State& state)
{
    SimProcess sim;
    TesvaronCom com;
    if (!connectTo(com, sim)) {
        state.SkipWithError("no simulator");
        return;
    }
    for (auto _ : state) {
        com.addVelocity(0, 100.0f, 1.0f);
        if (!com.update())
            state.SkipWithError("no answer");
    }
}
BENCHMARK(exchangeRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond);

void cameraFramesReceived(benchmark::State& state)
{
    SimProcess sim;
    SimControl control(sim.controlPort());
    TesvaronCom com;
    if (!connectTo(com, sim) || control.command("camera fps 100") != "ok") {
        state.SkipWithError("no simulator");
        return;
    }
    TesvaronCameraParameters camera;
    camera.resolution = 1;
    camera.flag = 1;
    com.setCameraParameters(camera);
    com.setImageRequest(true);
    com.startAsyncCommunication();
    std::int64_t frames = 0;
    for (auto _ : state) {
        const TesvaronImage* image = nullptr;
        while (!(image = com.lockImage()))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        if (image->width != 640)
            state.SkipWithError("wrong size");
        com.unlockImage();
        ++frames;
    }
    state.SetItemsProcessed(frames);
}
BENCHMARK(cameraFramesReceived)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();

// The simulated camera: rendering and encoding one frame, and the world's 10 ms step.
// Run: build/bench/tessim_bench
#include "frameproducer.h"
#include "world.h"

#include <benchmark/benchmark.h>

namespace {

void cameraFrame(benchmark::State& state)
{
    tessim::FloorScene scene = tessim::FloorScene::standard();
    tessim::FrameProducer producer;
    TesvaronCameraParameters camera;
    camera.resolution = static_cast<int>(state.range(0));
    camera.flag = static_cast<int>(state.range(1));
    std::vector<std::uint8_t> bytes;
    double phi = 0.0;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so the buffer's memory can serve again for the
        // next frame.
        bytes.clear();
        producer.produce(scene, {100.0, 50.0, phi}, camera, 0, bytes);
        // Turning the pose by 1.0 per frame gives the renderer a new view each time instead of one
        // repeated picture.
        phi += 1.0;
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations());
}
// Arguments: resolution (0: 320 x 240, 1: 640 x 480), JPEG (1) or raw (0).
BENCHMARK(cameraFrame)->Args({1, 1})->Args({0, 1})->Args({1, 0})->Unit(benchmark::kMillisecond);

// The command is applied once, before the timing starts, with a speed request of 500 for each
// motor. Fetching the readings lies inside the loop, so its cost is part of the figure.
void worldStep(benchmark::State& state)
{
    tessim::World world;
    tesproto::CommandMessage command;
    for (auto& m : command.motors) {
        m.velocityRequested = true;
        m.rpm = 500.0f;
    }
    world.applyCommand(command);
    for (auto _ : state) {
        world.step();
        benchmark::DoNotOptimize(world.readings(0));
    }
}
BENCHMARK(worldStep);

} // namespace

BENCHMARK_MAIN();

// The channel count of a block changes in the GUI thread while the program thread runs its cycle.

#include "blocks/basicmath2.h"
#include "blocks/valuedemultiplexer.h"
#include "blocks/valuemultiplexer.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// Runs cycles in a thread of its own while 'setCount' walks the counts from 'low' to 'high'.
void changeCountsWhileRunning(BlockHarness& h, unsigned low, unsigned high,
                              const std::function<void(unsigned)>& setCount)
{
    h.start();
    std::atomic<bool> done{false};
    std::atomic<int> cycles{0};
    std::thread programThread([&] {
        while (!done.load()) {
            h.state().step();
            ++cycles;
        }
    });
    for (int i = 0; i < 400 || cycles.load() < 100; ++i)
        setCount(low + unsigned(i) % (high - low + 1));
    done = true;
    programThread.join();
}

TEST(BasicMath2, InputCountChangesWhileTheCycleRuns)
{
    BlockHarness h;
    auto* sum = h.add<BasicMath2>(BasicMath2::ADDITION);
    h.feed(sum, 0, 1);
    h.feed(sum, 1, 2);
    changeCountsWhileRunning(h, BasicMath2::MININPUTS, BasicMath2::MAXINPUTS,
                             [sum](unsigned n) { sum->setNumInputs(n); });
    h.step();
    EXPECT_EQ(BlockHarness::output(sum), 3) << "added inputs read 0";
}

TEST(ValueMultiplexer, ChannelCountsChangeWhileTheCycleRuns)
{
    BlockHarness h;
    auto* mux = h.add<ValueMultiplexer>();
    auto* demux = h.add<ValueDemultiplexer>();
    BlockHarness::setInputs(mux, 4, 19);
    BlockHarness::setInputs(demux, 19);
    changeCountsWhileRunning(h, ValueMultiplexer::MINCHANNELS, ValueMultiplexer::MAXCHANNELS, [&](unsigned n) {
        mux->setNumOutputs(n);
        demux->setNumInputs(n);
    });
    mux->setNumOutputs(3);
    h.step();
    EXPECT_EQ(BlockHarness::output(mux, 2), 4) << "the last output carries the input";
}

} // namespace

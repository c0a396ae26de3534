// The input count of a block changes in the GUI thread while the program thread runs its cycle.

#include "blocks/basicmath2.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(BasicMath2, InputCountChangesWhileTheCycleRuns)
{
    BlockHarness h;
    auto* sum = h.add<BasicMath2>(BasicMath2::ADDITION);
    h.feed(sum, 0, 1);
    h.feed(sum, 1, 2);
    h.start();

    std::atomic<bool> done{false};
    std::atomic<int> cycles{0};
    std::thread programThread([&] {
        while (!done.load()) {
            h.state().step();
            ++cycles;
        }
    });
    for (int i = 0; i < 400 || cycles.load() < 100; ++i) {
        const unsigned n = BasicMath2::MININPUTS + unsigned(i) % (BasicMath2::MAXINPUTS - 1);
        sum->setNumInputs(n);
    }
    done = true;
    programThread.join();

    h.step();
    EXPECT_EQ(BlockHarness::output(sum), 3) << "added inputs read 0";
}

}  // namespace

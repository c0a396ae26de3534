// The edge-counting example on a clock stepped by hand: one cycle is 20 ms, so its exit cycle is
// known exactly.

#include "blocks/counter.h"
#include "blocks/time.h"
#include "support/blockharness.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

int64_t clockMicroseconds = 0;

int64_t exampleClock()
{
    return clockMicroseconds;
}

template <typename Block>
Block* findBlock(State& state)
{
    for (Node* node : state.nodeList()) {
        if (auto* block = dynamic_cast<Block*>(node))
            return block;
    }
    return nullptr;
}

TEST(EdgeCountExample, EndsAfterFiveCountedEdges)
{
    QFile file(QString(TESVIEW_EXAMPLES) + "/edgecount.tsn");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    BlockHarness h;
    ASSERT_TRUE(h.loadXml(file.readAll()));
    auto* time = findBlock<Time>(h.state());
    auto* counter = findBlock<Counter>(h.state());
    ASSERT_TRUE(time && counter);
    time->setClock(exampleClock);

    h.start();
    int cycle = 0, code = 0;
    while (code == 0 && cycle < 1000) {
        clockMicroseconds += 20'000;
        code = h.step();
        ++cycle;
    }
    EXPECT_EQ(code, 1) << "exit A";
    // The clock passes 200 ms in cycle 11 and restarts two cycles later, in cycles 13 and 14 (the
    // stable mode delays every block by a cycle), so a period is 14 cycles. The latch sets in
    // cycle 13, the counter counts in cycle 14 and every 14 cycles after; the fifth count (cycle 70)
    // reaches the exit block through the comparison two cycles later.
    EXPECT_EQ(cycle, 72);
    EXPECT_EQ(BlockHarness::output(counter), 5);
}

} // namespace

/*
 * Checks how an exit block ends a cycle: step() returns the block's code while its input is true
 * and 0 otherwise, and blocks added after it are not run. Each case builds a new harness, sets the
 * inputs directly and takes a single step.
 */
#include "blocks/basicmath2.h"
#include "blocks/exit.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Exit, EndsTheCycleWithItsCodeWhileTheInputIsTrue)
{
    // Truth starts at 0.5, so 0.4 and -1 give no exit. NaN fails every such comparison and gives
    // none either.
    const struct
    {
        unsigned short subType;
        float input;
        int code;
    } cases[] = {
        {Exit::EXIT_B, 0.4f, 0},
        {Exit::EXIT_B, 0.5f, 2},
        {Exit::EXIT_A, 1, 1},
        {Exit::EXIT_C, 7, 3},
        {Exit::EXIT_A, std::numeric_limits<float>::quiet_NaN(), 0},
        {Exit::EXIT_C, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub-type " << c.subType << " input " << c.input);
        BlockHarness h;
        auto* exit = h.add<Exit>(c.subType);
        BlockHarness::setInput(exit, 0, c.input);
        EXPECT_EQ(h.step(), c.code);
        EXPECT_EQ(h.state().getExitCode(), c.code);
    }
}

// Blocks after the exit block are not stepped in that cycle; in the stable mode nothing is
// written, in the fast mode the blocks before it have written.
TEST(Exit, BlocksAfterItDoNotRunInTheExitCycle)
{
    const struct
    {
        StepMode_t::stepmode_t mode;
        float before, after;
    } cases[] = {{StepMode_t::STABLE, 0, 0}, {StepMode_t::FAST, 5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        BlockHarness h(c.mode);
        auto* before = h.add<BasicMath2>();
        auto* exit = h.add<Exit>(Exit::EXIT_C);
        auto* after = h.add<BasicMath2>();
        // Both blocks get 5, so an output of 5 means that the block has written and 0 that it has
        // not.
        BlockHarness::setInput(before, 0, 5);
        BlockHarness::setInput(after, 0, 5);
        BlockHarness::setInput(exit, 0, 1);
        EXPECT_EQ(h.step(), 3);
        EXPECT_EQ(BlockHarness::output(before), c.before);
        EXPECT_EQ(BlockHarness::output(after), c.after);
    }
}

} // namespace

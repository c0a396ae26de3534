// Gates, edge detection and the set-reset memory, cycle by cycle through the harness.

#include "blocks/logicinv.h"
#include "blocks/logo2to1_0.h"
#include "blocks/logo3to1.h"
#include "blocks/logo4to1_0.h"
#include "blocks/logo4to1_1.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Unfed inputs read their defaults: 1 for the AND family, so two wired inputs decide it.
TEST(Gates, UnfedInputsReadTheirDefaults)
{
    BlockHarness h;
    auto* andGate = h.add<Logo4to1_1>(Logo4to1_1::AND);
    h.feed(andGate, 0, 1);
    h.feed(andGate, 1, 1);
    auto* orGate = h.add<Logo4to1_0>(Logo4to1_0::OR);
    h.feed(orGate, 0, 0);
    auto* nor = h.add<Logo4to1_0>(Logo4to1_0::NOR);
    auto* nand = h.add<Logo4to1_1>(Logo4to1_1::NAND);
    auto* notGate = h.add<LogicInv>();
    h.step();
    EXPECT_EQ(BlockHarness::output(andGate), 1);
    EXPECT_EQ(BlockHarness::output(orGate), 0);
    EXPECT_EQ(BlockHarness::output(nor), 1);
    EXPECT_EQ(BlockHarness::output(nand), 0);
    EXPECT_EQ(BlockHarness::output(notGate), 1);
}

// One varying input against the others held true (AND family) or false (OR family, XOR).
TEST(Gates, TruthThresholdAndTables)
{
    const struct
    {
        unsigned short mainType, subType;
        float input;
        float q;
    } cases[] = {
        {48, Logo4to1_1::AND, 0.49f, 0},
        {48, Logo4to1_1::AND, 0.5f, 1},
        {48, Logo4to1_1::AND, NaN, 0},
        {48, Logo4to1_1::NAND, 0.49f, 1},
        {48, Logo4to1_1::NAND, 0.5f, 0},
        {49, Logo4to1_0::OR, 0.49f, 0},
        {49, Logo4to1_0::OR, 0.5f, 1},
        {49, Logo4to1_0::NOR, 0.5f, 0},
        {49, Logo4to1_0::OR, -3, 0},
        {50, Logo2to1_0::XOR, 0.49f, 0},
        {50, Logo2to1_0::XOR, 0.5f, 1},
        {40, 0, 0.49f, 1},
        {40, 0, 0.5f, 0},
        {40, 0, NaN, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.mainType << "/" << c.subType << " input " << c.input);
        BlockHarness h;
        StateNode* gate = h.add(c.mainType, c.subType);
        BlockHarness::setInput(gate, 0, c.input);
        h.step();
        EXPECT_EQ(BlockHarness::output(gate), c.q);
    }
}

TEST(Gates, XorOfBothInputs)
{
    const float table[][3] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 1}, {1, 1, 0}};
    for (const auto& row : table) {
        BlockHarness h;
        auto* xorGate = h.add<Logo2to1_0>();
        BlockHarness::setInputs(xorGate, row[0], row[1]);
        h.step();
        EXPECT_EQ(BlockHarness::output(xorGate), row[2]) << row[0] << " xor " << row[1];
    }
}

// All four inputs driven together, cycle by cycle; the previous inputs start false after a reset.
TEST(Gates, EdgeDetectionFiresForOneCycle)
{
    const QList<float> inputs{0, 1, 1, 0, 1};
    const struct
    {
        Logo4to1_1::SubType subType;
        QList<float> q;
    } cases[] = {{Logo4to1_1::AND_FL, {0, 1, 0, 0, 1}}, {Logo4to1_1::NAND_FL, {0, 0, 0, 1, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subType);
        BlockHarness h;
        auto* gate = h.add<Logo4to1_1>(c.subType);
        QList<float> q;
        for (float in : inputs) {
            BlockHarness::setInputs(gate, in, in, in, in);
            h.step();
            q.append(BlockHarness::output(gate));
        }
        EXPECT_EQ(q, c.q);
    }
}

TEST(Gates, AndWithEdgeFiresAtStartWhenUnfedAndAfterARestart)
{
    BlockHarness h;
    auto* gate = h.add<Logo4to1_1>(Logo4to1_1::AND_FL);
    EXPECT_EQ(h.trace(gate, 3), (QList<float>{1, 0, 0}));
    h.stop();
    h.start();
    EXPECT_EQ(h.trace(gate, 2), (QList<float>{1, 0}));
}

// Set wins over nothing, reset wins over set, "Par" holds Q whatever S and R say.
TEST(Gates, SetResetMemory)
{
    const float sequence[][4] = {
        // S, R, Par, Q
        {1, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 0, 0}, {1, 0, 0, 1}, {0, 1, 1, 1}, {0, 1, 0, 0}, {1, 0, 1, 0},
    };
    BlockHarness h;
    auto* rs = h.add<Logo3to1>();
    int cycle = 0;
    for (const auto& row : sequence) {
        BlockHarness::setInputs(rs, row[0], row[1], row[2]);
        h.step();
        EXPECT_EQ(BlockHarness::output(rs), row[3]) << "cycle " << cycle++;
    }
    BlockHarness::setInputs(rs, 1, 0, 0);
    h.step();
    h.stop();
    BlockHarness::setInputs(rs, 0, 0, 0);
    h.step();
    EXPECT_EQ(BlockHarness::output(rs), 0) << "a program start clears Q";
}

} // namespace

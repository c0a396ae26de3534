/*
 * Checks the arithmetic and comparison blocks on ordinary numbers and on the float values where
 * results are easily got wrong: zeros of either sign, not-a-number, infinities and operands too
 * large for an integer. The tests put blocks on a BlockHarness sheet, feed their inputs, step the
 * sheet and read the outputs. Tables of cases become one block per row, all computed in a single
 * cycle, with a trace naming the row that failed. The last tests step one sheet repeatedly, to see
 * how a changed sub-type or input count acts on a block already in use.
 */
#include "blocks/abs.h"
#include "blocks/basicmath.h"
#include "blocks/basicmath2.h"
#include "blocks/compare.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

struct BinaryCase
{
    unsigned short subType;
    float in1, in2;
    float expected;
};

// An expected not-a-number stands for any not-a-number.
void expectOutput(const Node* block, float expected)
{
    const float out = BlockHarness::output(block);
    // Not-a-number equals nothing, itself included, so EXPECT_EQ could never pass for it. The
    // other results are compared exactly, but 0 and -0 count as equal there.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(out)) << out;
    else
        EXPECT_EQ(out, expected);
}

// GoogleTest finds this function through the namespace of its argument, so it has to stay in the
// same namespace as BinaryCase.
void PrintTo(const BinaryCase& c, std::ostream* os)
{
    *os << "sub-type " << c.subType << " (" << c.in1 << ", " << c.in2 << ")";
}

// Every case as its own block on one sheet, all computed in one cycle.
template <typename Block>
void expectOneCycle(const std::vector<BinaryCase>& cases)
{
    BlockHarness h;
    std::vector<Block*> blocks;
    for (const BinaryCase& c : cases) {
        blocks.push_back(h.add<Block>(c.subType));
        BlockHarness::setInputs(blocks.back(), c.in1, c.in2);
    }
    // One step comes after all blocks are fed, so a block that disturbed its neighbours would show
    // up too.
    h.step();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(cases[i]));
        expectOutput(blocks[i], cases[i].expected);
    }
}

TEST(BasicMath, Division)
{
    const unsigned short D = BasicMath::DIVISION;
    // Division by zero gives a finite result: the largest float with the dividend's sign, or 0 for
    // a zero dividend. The sign of the zero divisor does not matter, as 5 / -0 shows. NaN is
    // neither above nor equal to zero and comes out with the negatives.
    expectOneCycle<BasicMath>({
        {D, 7, 2, 3.5f},
        {D, 1, 3, 1.0f / 3.0f},
        {D, 5, 0, FLT_MAX},
        {D, 0, 0, 0},
        {D, -0.0f, 0, 0},
        {D, -5, 0, -FLT_MAX},
        {D, NaN, 0, -FLT_MAX},
        {D, 5, -0.0f, FLT_MAX},
    });
}

// Operands are truncated to 32-bit integers; the remainder takes the dividend's sign. Operands a
// 32-bit integer cannot hold, and the divisors 0 and -1, give 0 instead of undefined behaviour or
// a division trap (INT32_MIN % -1).
TEST(BasicMath, ModuloNeverTraps)
{
    const unsigned short M = BasicMath::MODULO;
    // 7.9 and 2.5 become 7 and 2, remainder 1, while 0.5 and -0.99 both become the divisor 0.
    // 2147483520 is the largest float below 2^31 and still counts as a valid operand; 3e9 does
    // not.
    expectOneCycle<BasicMath>({
        {M, 7.9f, 2.5f, 1},
        {M, -7, 3, -1},
        {M, 7, -3, 1},
        {M, -7.5f, 2, -1},
        {M, 5, 0.5f, 0},
        {M, 5, 0, 0},
        {M, 10, -0.99f, 0},
        {M, 2147483520.0f, 1000, 520},
        {M, -2147483648.0f, 3, -2},
        {M, -2147483648.0f, -1, 0},
        {M, 1e10f, -1, 0},
        {M, 3e9f, 7, 0},
        {M, 7, 3e9f, 0},
        {M, NaN, -1, 0},
        {M, 7, NaN, 0},
        {M, INF, 2, 0},
        {M, 7, -INF, 0},
    });
}

TEST(Compare, AllSubTypesWithIeeeSemantics)
{
    const struct
    {
        float in1, in2;
        float expected[6]; // Greater, Less, Greater equal, Less equal, Equal, Not equal
    } rows[] = {
        {2, 2, {0, 0, 1, 1, 1, 0}},     {3, 2, {1, 0, 1, 0, 0, 1}},   {1, 2, {0, 1, 0, 1, 0, 1}},
        {-0.0f, 0, {0, 0, 1, 1, 1, 0}}, {NaN, 1, {0, 0, 0, 0, 0, 1}}, {1, NaN, {0, 0, 0, 0, 0, 1}},
        {NaN, NaN, {0, 0, 0, 0, 0, 1}},
    };
    std::vector<BinaryCase> cases;
    for (const auto& row : rows) {
        // The sub-type is also the index into expected, so the enumeration has to start at 0 and
        // keep the order of the columns. Seven rows give 42 blocks.
        for (unsigned short sub = Compare::GREATER; sub <= Compare::NOT_EQUAL; ++sub)
            cases.push_back({sub, row.in1, row.in2, row.expected[sub]});
    }
    expectOneCycle<Compare>(cases);
}

TEST(Abs, AbsoluteValueWithoutMinusZero)
{
    const struct
    {
        float in, expected;
    } cases[] = {{-3, 3}, {2.5f, 2.5f}, {-0.0f, 0}, {-INF, INF}, {-FLT_MAX, FLT_MAX}, {-NaN, NaN}};
    BlockHarness h;
    std::vector<Abs*> blocks;
    for (const auto& c : cases) {
        blocks.push_back(h.add<Abs>());
        BlockHarness::setInput(blocks.back(), 0, c.in);
    }
    h.step();
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(cases[i].in);
        expectOutput(blocks[i], cases[i].expected);
        // EXPECT_EQ takes -0 for 0, and any NaN passes as NaN, so the sign bit is checked
        // separately. Negating only inputs below zero would leave it set for -0.
        EXPECT_FALSE(std::signbit(BlockHarness::output(blocks[i])));
    }
}

struct ManyCase
{
    unsigned short subType;
    std::vector<float> inputs; // fed inputs; the block has this many, at least two
    float expected;
};

void PrintTo(const ManyCase& c, std::ostream* os)
{
    *os << "sub-type " << c.subType << " over " << ::testing::PrintToString(c.inputs);
}

TEST(BasicMath2, CombinesItsInputsInSlotOrder)
{
    const unsigned short ADD = BasicMath2::ADDITION, SUB = BasicMath2::SUBTRACTION, MUL = BasicMath2::MULTIPLICATION,
                         MIN = BasicMath2::MINIMUM, MAX = BasicMath2::MAXIMUM;
    // Subtraction runs from the left: 10-3-2 is 5. For minimum and maximum the first input stands
    // until a later one compares smaller or larger. A comparison with NaN is false, so a NaN in
    // first place stays, while a later one is passed over.
    const std::vector<ManyCase> cases = {
        {ADD, {1.5f, 2}, 3.5f}, {ADD, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 55},
        {SUB, {10, 3, 2}, 5},   {MUL, {2, 3, 4}, 24},
        {MIN, {4, -1, -1}, -1}, {MIN, {NaN, 1, 2}, NaN},
        {MIN, {3, NaN, 2}, 2},  {MAX, {1, NaN, 2}, 2},
        {MAX, {NaN, 5}, NaN},   {MAX, {-3, -7}, -3},
    };
    BlockHarness h;
    std::vector<BasicMath2*> blocks;
    for (const ManyCase& c : cases) {
        auto* block = h.add<BasicMath2>(c.subType);
        // The inputs must exist before the loop feeds them by index.
        block->setNumInputs(unsigned(c.inputs.size()));
        for (size_t i = 0; i < c.inputs.size(); ++i)
            BlockHarness::setInput(block, unsigned(i), c.inputs[i]);
        blocks.push_back(block);
    }
    h.step();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(::testing::PrintToString(cases[i]));
        expectOutput(blocks[i], cases[i].expected);
    }
}

TEST(BasicMath2, UnfedInputTakesPartWithItsDefault)
{
    BlockHarness h;
    auto* product = h.add<BasicMath2>(BasicMath2::MULTIPLICATION);
    BlockHarness::setInput(product, 0, 4);
    auto* sum = h.add<BasicMath2>(BasicMath2::ADDITION);
    // Only the second input is fed, so the first one adds its default: 0 + 4 is 4, where the
    // product above gives 4 * 0.
    BlockHarness::setInput(sum, 1, 4);
    h.step();
    EXPECT_EQ(BlockHarness::output(product), 0);
    EXPECT_EQ(BlockHarness::output(sum), 4);
}

TEST(BasicMath2, SubTypeChangeAppliesFromTheNextCycle)
{
    BlockHarness h;
    auto* block = h.add<BasicMath2>(BasicMath2::ADDITION);
    BlockHarness::setInputs(block, 3, 4);
    EXPECT_EQ(h.trace(block, 1), QList<float>{7});
    block->setSubType(BasicMath2::MULTIPLICATION);
    // Both cycles after the change give 3 * 4, so no sum is left over from the earlier cycle.
    EXPECT_EQ(h.trace(block, 2), (QList<float>{12, 12}));
}

// Inputs are added and removed at the end; one that a net feeds is never removed.
TEST(BasicMath2, InputCountFollowsTheSlotsEvenWhileRunning)
{
    BlockHarness h;
    auto* sum = h.add<BasicMath2>(BasicMath2::ADDITION);
    BlockHarness::setInputs(sum, 1, 2);
    h.step();
    EXPECT_EQ(sum->setNumInputs(4), 4u);
    EXPECT_EQ(sum->getSlot(SlotPosition_t::LEFT, 3)->getName(), QStringLiteral("I4"));
    h.step();
    EXPECT_EQ(BlockHarness::output(sum), 3) << "new inputs read their default 0";
    h.feed(sum, 3, 10);
    h.step();
    EXPECT_EQ(BlockHarness::output(sum), 13);
    // The return value is the count actually reached, not the one asked for. Removal starts at the
    // end and meets the fed fourth input at once, so the unfed third one stays as well and the sum
    // remains 1+2+0+10.
    EXPECT_EQ(sum->setNumInputs(2), 4u);
    h.step();
    EXPECT_EQ(BlockHarness::output(sum), 13);
}

} // namespace

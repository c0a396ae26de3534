/*
 * Exercises the vector blocks through a BlockHarness: each test adds blocks, sets their inputs,
 * steps the program and compares the outputs. Most conversion tests are table driven, with one
 * block per row in a single harness, so one step computes every row and blocks[i] belongs to
 * cases[i]. Two tests instead run the cycle in a second thread while the main thread changes a
 * block, and the last one loads a stored example program.
 */
#include "blocks/value2vector.h"
#include "blocks/vector2value.h"
#include "blocks/vectorconst.h"
#include "blocks/vectormath.h"
#include "blocks/vectorscalar.h"
#include "blocks/vectorscalarvector.h"
#include "nodes/slots/vectorslot.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <QFile>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Absolute, so it suits small results only: from 16 upward neighbouring floats lie about 1.9e-6
// apart, and this would then demand an exact match.
constexpr float TOLERANCE = 1e-6f;

// An unfed vector input reads the constant of its scale function "y=(a,b) cartesian".
void setVectorInput(Node* node, unsigned input, Vector v)
{
    // The slot must exist on the left side and be a DataSlot, because the cast result is used
    // directly.
    auto* slot = dynamic_cast<DataSlot*>(node->getSlot(SlotPosition_t::LEFT, input));
    slot->setScaleFunction(1);
    slot->setParameter(0, v.getX());
    slot->setParameter(1, v.getY());
}

// Gives what the block last published, so a computing block needs a step before this is read.
Vector vectorOutput(const Node* node)
{
    return node->getSlot(SlotPosition_t::RIGHT, 0)->toVectorSlot()->getVector();
}

// A failure is reported at the lines in here, whatever the caller, which is why the table loops
// add SCOPED_TRACE(i) to tell the row.
void expectNear(const Vector& actual, float x, float y, float tolerance = TOLERANCE)
{
    EXPECT_NEAR(actual.getX(), x, tolerance);
    EXPECT_NEAR(actual.getY(), y, tolerance);
}

struct VectorCase
{
    unsigned short subType;
    // The vector fed to the block, except in the Value2Vector test, where it is the expected
    // result.
    Vector in;
    float a, b; // values in or out, as the block takes or gives them
};

// Directions are in degrees and signed: (0, -1) must give -90, not 270, while (-1, 0) gives 180.
// The zero vector has no direction of its own and must report length 0 and direction 0.
TEST(Vector2Value, SplitsIntoComponentsOrLengthAndDirection)
{
    const auto C = Vector2Value::CARTESIAN;
    const auto P = Vector2Value::POLAR;
    const std::vector<VectorCase> cases = {
        {C, {3, 4, Vector::CARTESIAN}, 3, 4},        {P, {0, 0, Vector::CARTESIAN}, 0, 0},
        {P, {-1, 0, Vector::CARTESIAN}, 1, 180},     {P, {0, -1, Vector::CARTESIAN}, 1, -90},
        {P, {3, 4, Vector::CARTESIAN}, 5, 53.1301f}, {P, {1, 1, Vector::CARTESIAN}, 1.4142135f, 45},
    };
    BlockHarness h;
    std::vector<Node*> blocks;
    for (const VectorCase& c : cases) {
        blocks.push_back(h.add<Vector2Value>(c.subType));
        setVectorInput(blocks.back(), 0, c.in);
    }
    h.step();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Wider than TOLERANCE because expected values such as 53.1301 are rounded to four
        // decimals.
        EXPECT_NEAR(BlockHarness::output(blocks[i], 0), cases[i].a, 1e-4);
        EXPECT_NEAR(BlockHarness::output(blocks[i], 1), cases[i].b, 1e-4);
    }
}

TEST(Value2Vector, BuildsFromComponentsOrLengthAndDirection)
{
    const auto C = Value2Vector::CARTESIAN;
    const auto P = Value2Vector::POLAR;
    // Here a and b are the inputs. Length 10 at -135 degrees gives 10 * cos(-135) = -7.0710678 for
    // x, and the same for y through the sine.
    const std::vector<VectorCase> cases = {
        {C, {3, -4, Vector::CARTESIAN}, 3, -4},
        {P, {0, 2, Vector::CARTESIAN}, 2, 90},
        {P, {0, 2, Vector::CARTESIAN}, -2, 90}, // a negative length acts as its magnitude
        {P, {0, 0, Vector::CARTESIAN}, 0, 45},
        {P, {0.70710677f, 0.70710677f, Vector::CARTESIAN}, 1, 45},
        {P, {-7.0710678f, -7.0710678f, Vector::CARTESIAN}, 10, -135},
    };
    BlockHarness h;
    std::vector<Node*> blocks;
    for (const VectorCase& c : cases) {
        blocks.push_back(h.add<Value2Vector>(c.subType));
        BlockHarness::setInputs(blocks.back(), c.a, c.b);
    }
    // The polar form reworks the previous result, so a second cycle must give the same.
    for (int cycle = 0; cycle < 2; ++cycle) {
        h.step();
        for (size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE(i);
            expectNear(vectorOutput(blocks[i]), cases[i].in.getX(), cases[i].in.getY(), 1e-5f);
        }
    }
}

// A negative length reverses the vector here, unlike in Value2Vector: (3, 4) has the unit vector
// (0.6, 0.8), and -10 turns it into (-6, -8). A zero vector given length 3 points along x, as (3,
// 0). Positive angles turn counterclockwise: (2, 1) by 45 degrees is ((2 - 1) * 0.7071, (2 + 1) *
// 0.7071).
TEST(VectorScalarVector, ScalesSetsLengthAndRotates)
{
    using V = VectorScalarVector;
    const std::vector<VectorCase> cases = {
        {V::SCALE, {1, -2, Vector::CARTESIAN}, 0.5f, 0}, {V::SETLENGTH, {3, 4, Vector::CARTESIAN}, -10, 0},
        {V::SETLENGTH, {0, 0, Vector::CARTESIAN}, 3, 0}, {V::SETLENGTH, {5, 5, Vector::CARTESIAN}, 0, 0},
        {V::ROTATE, {1, 0, Vector::CARTESIAN}, 90, 0},   {V::ROTATE, {1, 0, Vector::CARTESIAN}, -90, 0},
        {V::ROTATE, {1, 0, Vector::CARTESIAN}, 180, 0},  {V::ROTATE, {2, 1, Vector::CARTESIAN}, 45, 0},
    };
    // Paired with cases by index, so a new row must go into both tables at the same position.
    const Vector expected[] = {{0.5f, -1, Vector::CARTESIAN}, {-6, -8, Vector::CARTESIAN},
                               {3, 0, Vector::CARTESIAN},     {0, 0, Vector::CARTESIAN},
                               {0, 1, Vector::CARTESIAN},     {0, -1, Vector::CARTESIAN},
                               {-1, 0, Vector::CARTESIAN},    {0.7071067f, 2.1213202f, Vector::CARTESIAN}};
    BlockHarness h;
    std::vector<Node*> blocks;
    for (const VectorCase& c : cases) {
        blocks.push_back(h.add<VectorScalarVector>(c.subType));
        setVectorInput(blocks.back(), 0, c.in);
        // The scalar is input 1, after the vector; field b is unused in this table.
        BlockHarness::setInput(blocks.back(), 1, c.a);
    }
    h.step();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        expectNear(vectorOutput(blocks[i]), expected[i].getX(), expected[i].getY());
    }
}

TEST(VectorScalar, ScalarProduct)
{
    BlockHarness h;
    auto* product = h.add<VectorScalar>();
    auto* perpendicular = h.add<VectorScalar>();
    setVectorInput(product, 0, {1, 2, Vector::CARTESIAN});
    setVectorInput(product, 1, {3, 4, Vector::CARTESIAN});
    setVectorInput(perpendicular, 0, {2, 3, Vector::CARTESIAN});
    setVectorInput(perpendicular, 1, {-3, 2, Vector::CARTESIAN});
    h.step();
    // 1 * 3 + 2 * 4 = 11, and below 2 * -3 + 3 * 2 = 0. Small whole numbers are exact in float, so
    // no tolerance is needed.
    EXPECT_EQ(BlockHarness::output(product), 11);
    EXPECT_EQ(BlockHarness::output(perpendicular), 0);
}

TEST(VectorMath, SumAndDifferenceOverEveryInput)
{
    BlockHarness h;
    auto* sum = h.add<VectorMath>(VectorMath::ADDITION);
    auto* difference = h.add<VectorMath>(VectorMath::SUBTRACTION);
    auto* unfed = h.add<VectorMath>(VectorMath::SUBTRACTION);
    const Vector in[] = {{5, 5, Vector::CARTESIAN}, {1, 2, Vector::CARTESIAN}, {3, 0, Vector::CARTESIAN}};
    for (VectorMath* block : {sum, difference}) {
        // The count must be raised before the loop sets the third input. The difference takes
        // every later input from the first: 5 - 1 - 3 = 1 for x and 5 - 2 - 0 = 3 for y.
        EXPECT_EQ(block->setNumInputs(3), 3u);
        for (unsigned i = 0; i < 3; ++i)
            setVectorInput(block, i, in[i]);
    }
    setVectorInput(unfed, 0, in[0]); // I2 has neither net nor scale function: (0, 0)
    h.step();
    EXPECT_EQ(vectorOutput(sum), Vector(9, 7, Vector::CARTESIAN));
    EXPECT_EQ(vectorOutput(difference), Vector(1, 3, Vector::CARTESIAN));
    EXPECT_EQ(vectorOutput(unfed), Vector(5, 5, Vector::CARTESIAN));
    for (unsigned short subType : {VectorMath::ADDITION, VectorMath::SUBTRACTION})
        EXPECT_EQ(VectorMath::combine(subType, {}), Vector()) << "no inputs give (0, 0)";
}

TEST(VectorBlocks, SlotNamesFollowThePolarSubType)
{
    BlockHarness h;
    auto* in = h.add<Value2Vector>(Value2Vector::CARTESIAN);
    auto* out = h.add<Vector2Value>(Vector2Value::POLAR);
    // Fetches the slots anew on each call, so the check holds whether a subtype change renames
    // slots or replaces them.
    const auto names = [](Node* n, SlotPosition_t::slotposition_t side) {
        return QStringList{n->getSlot(side, 0)->getName(), n->getSlot(side, 1)->getName()};
    };
    EXPECT_EQ(names(in, SlotPosition_t::LEFT), QStringList({"x", "y"}));
    EXPECT_EQ(names(out, SlotPosition_t::RIGHT), QStringList({"Length", "Direction/deg"}));
    in->setSubType(Value2Vector::POLAR);
    out->setSubType(Vector2Value::CARTESIAN);
    EXPECT_EQ(names(in, SlotPosition_t::LEFT), QStringList({"Length", "Direction/deg"}));
    EXPECT_EQ(names(out, SlotPosition_t::RIGHT), QStringList({"x", "y"}));
}

TEST(VectorConst, ParametersHoldTheVectorAsComponents)
{
    BlockHarness h;
    auto* c = h.add<VectorConst>();
    EXPECT_EQ(c->vector(), Vector(1, 0, Vector::CARTESIAN));
    h.step();
    EXPECT_EQ(vectorOutput(c), Vector(1, 0, Vector::CARTESIAN));

    // The system does not change how x and y are read: even with POLAR they stay components,
    // giving (3, 4) and not length 3 at 4 degrees.
    c->setParams({{"x", "3"}, {"y", "4"}, {"system", "1"}});
    EXPECT_EQ(c->system(), VectorConst::POLAR);
    EXPECT_EQ(vectorOutput(c), Vector(3, 4, Vector::CARTESIAN)) << "a running block publishes at once";

    // Saving keeps six significant digits, so 0.1234567 becomes "0.123457". Setting the vector
    // leaves the system at 1.
    c->setVector(Vector(0.1234567f, -2, Vector::CARTESIAN));
    const QMap<QString, QString> saved = c->saveParams();
    EXPECT_EQ(saved, (QMap<QString, QString>{{"x", "0.123457"}, {"y", "-2"}, {"system", "1"}}));

    // Unreadable text and the missing y both give 0 instead of keeping the former values, and an
    // unreadable system falls back to CARTESIAN.
    c->setParams({{"x", "abc"}, {"system", "x"}});
    EXPECT_EQ(c->vector(), Vector());
    EXPECT_EQ(c->system(), VectorConst::CARTESIAN);
}

// The dialog sets the constant in the GUI thread while the program thread writes it: a reader
// must never see x from one setting and y from another.
TEST(VectorConst, VectorIsNeverTornBetweenSetterAndCycle)
{
    BlockHarness h;
    auto* c = h.add<VectorConst>();
    auto* split = h.add<Vector2Value>(Vector2Value::CARTESIAN);
    h.wire(c, split);
    // Every setting in this test has x equal to y, so unequal outputs prove a mix of two settings.
    // The default (1, 0) would count as torn and must be replaced before the thread starts.
    c->setVector(Vector(1, 1, Vector::CARTESIAN));
    h.step(2); // the first cycle reads the output as the start left it

    std::atomic<bool> done{false};
    std::atomic<int> cycles{0};
    std::atomic<int> torn{0};
    std::thread programThread([&] {
        while (!done.load()) {
            h.state().step();
            // Read in the thread that steps, so no cycle can run between the two reads.
            if (BlockHarness::output(split, 0) != BlockHarness::output(split, 1))
                ++torn;
            ++cycles;
        }
    });
    // Goes on until both limits are met, so a program thread that starts late still gets 200
    // cycles alongside the setter.
    for (int i = 0; i < 20000 || cycles.load() < 200; ++i) {
        // Runs from 1 to 1000 and repeats; successive values always differ, so a mix of
        // neighbouring settings would show.
        const float v = float(i % 1000 + 1);
        c->setVector(Vector(v, v, Vector::CARTESIAN));
    }
    // Must come before the join, as the thread loops until it sees the flag.
    done = true;
    programThread.join();
    EXPECT_EQ(torn.load(), 0);
}

TEST(VectorMath, InputCountChangesWhileTheCycleRuns)
{
    BlockHarness h;
    auto* sum = h.add<VectorMath>(VectorMath::ADDITION);
    setVectorInput(sum, 0, {1, 2, Vector::CARTESIAN});
    setVectorInput(sum, 1, {3, 4, Vector::CARTESIAN});
    h.start();

    std::atomic<bool> done{false};
    std::atomic<int> cycles{0};
    std::thread programThread([&] {
        while (!done.load()) {
            h.state().step();
            ++cycles;
        }
    });
    // Steps through MAXINPUTS - 1 successive counts starting at MININPUTS, then drops back to the
    // lowest, so inputs are both added and removed during cycles.
    for (int i = 0; i < 400 || cycles.load() < 100; ++i)
        sum->setNumInputs(VectorMath::MININPUTS + unsigned(i) % (VectorMath::MAXINPUTS - 1));
    done = true;
    programThread.join();

    // Stepped after the join, so the result comes from a settled input count. Inputs 0 and 1 must
    // have kept their vectors through all changes: (1 + 3, 2 + 4) = (4, 6).
    h.step();
    EXPECT_EQ(vectorOutput(sum), Vector(4, 6, Vector::CARTESIAN)) << "added inputs read (0, 0)";
}

TEST(VectorBlocks, ExampleProgramComputesSumLengthAndDirection)
{
    QFile file(QStringLiteral(TESVIEW_EXAMPLES "/vectors.tsn"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    BlockHarness h;
    ASSERT_TRUE(h.loadXml(file.readAll()));
    // Finds a block by its id in the loaded program, or gives null. The cast makes both returns a
    // Node*, which the deduced return type requires.
    const auto block = [&](unsigned id) {
        for (Node* n : h.state().nodeList())
            if (n->getId() == id)
                return n;
        return static_cast<Node*>(nullptr);
    };
    ASSERT_NE(block(9), nullptr);
    h.step(5);
    // (3, 4) rotated by 90 degrees is (-4, 3), perpendicular to (3, 4); adding 2 at 180 degrees
    // gives (-6, 3).
    EXPECT_NEAR(BlockHarness::output(block(7)), 0, 1e-5);
    // The length is sqrt(36 + 9) and the direction 180 - atan(3 / 6) = 180 - 26.565 degrees. The
    // direction gets the wider tolerance because floats near 153 are about 1.5e-5 apart.
    EXPECT_NEAR(BlockHarness::output(block(9), 0), 6.7082039f, 1e-5);
    EXPECT_NEAR(BlockHarness::output(block(9), 1), 153.43495f, 1e-4);
}

} // namespace

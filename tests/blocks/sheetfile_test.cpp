// A program of these blocks survives the project file: types, sub-types, captions, positions,
// slot counts, parameters and nets come back, and the loaded program computes the same.

#include "blocks/abs.h"
#include "blocks/basicmath.h"
#include "blocks/basicmath2.h"
#include "blocks/compare.h"
#include "blocks/const.h"
#include "blocks/exit.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

namespace {

// The state lists its nodes in the order they are added here, and the test relies on that: node 2
// is the constant 0.125, node 6 the comparison and the last node the exit. A block inserted in
// between shifts these indexes.
struct Program
{
    BlockHarness h;

    Program()
    {
        // In this mode a value gets from the constants through the whole chain within one cycle,
        // which is why a single step is enough to reach the exit.
        h.state().setStepMode(StepMode_t::FAST);
        auto* a = h.add<Const>();
        auto* b = h.add<Const>();
        auto* c = h.add<Const>();
        a->setValue(7.9f);
        b->setValue(2.5f);
        c->setValue(0.125f);
        auto* difference = h.add<BasicMath2>(BasicMath2::SUBTRACTION);
        // The third constant goes to slot 2, so the count is raised to three before the wiring; it
        // also gives the file a slot count to restore.
        difference->setNumSlots(SlotPosition_t::LEFT, 3);
        h.wire(a, difference, 0);
        h.wire(b, difference, 1);
        h.wire(c, difference, 2);
        auto* modulo = h.add<BasicMath>(BasicMath::MODULO);
        h.wire(a, modulo, 0);
        h.wire(b, modulo, 1);
        auto* abs = h.add<Abs>();
        h.wire(difference, abs);
        auto* compare = h.add<Compare>(Compare::LESS_EQUAL);
        h.wire(modulo, compare, 0);
        h.wire(abs, compare, 1);
        auto* exit = h.add<Exit>(Exit::EXIT_B);
        h.wire(compare, exit);
        // Angle brackets and the ampersand are markup in XML, so this name survives only if saving
        // escapes them.
        exit->setMainName("Leave <here> & now");
    }
};

TEST(ProgramFile, RoundTripKeepsBlocksNetsAndResults)
{
    Program original;
    const QByteArray file = original.h.state().toXml();

    BlockHarness loaded;
    ASSERT_TRUE(loaded.loadXml(file));
    EXPECT_EQ(loaded.state().toXml(), file) << "saving the loaded program writes the same file";
    EXPECT_EQ(loaded.state().getStepMode(), StepMode_t::FAST);
    ASSERT_EQ(loaded.state().nets().size(), original.h.state().nets().size());

    const QList<Node*> before = original.h.state().nodeList();
    const QList<Node*> after = loaded.state().nodeList();
    // Fatal on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.last()->getDescriptor().getMainName(), QStringLiteral("Leave <here> & now"));
    EXPECT_EQ(static_cast<Const*>(after.at(2))->value(), 0.125f);

    // The exit block ends both runs in the first cycle (7 mod 2 = 1 <= |7.9 - 2.5 - 0.125|).
    EXPECT_EQ(original.h.step(), 2);
    EXPECT_EQ(loaded.step(), 2);
    // Stops before the exit, the last node, which feeds no other block.
    for (int i = 0; i < before.size() - 1; ++i) {
        SCOPED_TRACE(before.at(i)->getDescriptor().getMainName().toStdString());
        EXPECT_EQ(BlockHarness::output(after.at(i)), BlockHarness::output(before.at(i)));
    }
    EXPECT_EQ(BlockHarness::output(after.at(6)), 1.0f) << "the comparison holds";
}

} // namespace

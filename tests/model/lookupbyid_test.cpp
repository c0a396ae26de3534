#include "nodes/net.h"
#include "sheet/projectfile.h"
#include "support/statefixture.h"

#include <gtest/gtest.h>

// Blocks and nets are found by id through a hash; it must answer as a walk of the lists would,
// whatever changed the lists or the ids.
class LookupByIdTest : public ::testing::Test, protected StateFixture
{};

TEST_F(LookupByIdTest, FollowsAddingRemovingAndRenumbering)
{
    ProbeBlock* a = add("a", {60, 60});
    ProbeBlock* b = add("b", {240, 60});
    ProbeBlock* img = add("img", {60, 300}, true);
    wire(a, b);
    Net* net = state->nets().first();
    ASSERT_EQ(state->findNode(a->getId()), a);
    ASSERT_EQ(state->findNode(img->getId()), img);
    ASSERT_EQ(state->findNet(net->id()), net);

    const unsigned oldId = a->getId();
    a->setId(70);
    net->setId(90);
    EXPECT_EQ(state->findNode(70), a);
    EXPECT_EQ(state->findNode(oldId), nullptr);
    EXPECT_EQ(state->findNet(90), net);
    EXPECT_TRUE(state->removeNet(90u));
    EXPECT_EQ(state->findNet(90), nullptr);
    EXPECT_FALSE(state->removeNet(90u));

    // Two members sharing an id: the first in list order, then the other once the first is gone.
    b->setId(70);
    EXPECT_EQ(state->findNode(70), a);
    state->removeNode(a);
    EXPECT_EQ(state->findNode(70), b);
}

TEST_F(LookupByIdTest, FindsWhatALoadedFileRenumbered)
{
    ProbeBlock* a = add("a", {60, 60});
    ProbeBlock* b = add("b", {240, 60});
    wire(a, b);
    a->setId(40);
    b->setId(41);
    state->nets().first()->setId(50);
    ProjectFile file = ProjectFile::fromBytes(state->toXml());
    ASSERT_TRUE(file.isValid());
    State loaded(2);
    loaded.setFileName("/tmp/lookup.tsn", false);
    ASSERT_TRUE(loaded.load(file.root()));

    ASSERT_EQ(loaded.partList().size(), 2);
    EXPECT_EQ(loaded.findNode(1), loaded.partList().at(0));
    EXPECT_EQ(loaded.findNode(2), loaded.partList().at(1));
    EXPECT_EQ(loaded.findNode(40), nullptr);
    ASSERT_EQ(loaded.nets().size(), 1);
    EXPECT_EQ(loaded.findNet(1), loaded.nets().first());
    EXPECT_EQ(loaded.findNet(50), nullptr);
}

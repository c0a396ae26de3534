/*
 * Puts probe nodes on a small sheet and checks their running contract, placement, slots, selection
 * and pictures. A probe node notes in calls what reaches its block, so the contract tests compare
 * that list with what they asked for. The fixture, and with it the sheet, is new for each test, so
 * ids start from 1 again. Deferred pictures and the attention blink take effect later, which is
 * why those tests poll with waitFor.
 */
#include "core/tesview.h"
#include "nodes/node/nodepixmap.h"
#include "nodes/node/noderect.h"
#include "nodes/slots/valueslot.h"
#include "support/testsheet.h"
#include "support/waitfor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using TestWait::waitFor;

class NodeTest : public ::testing::Test
{
protected:
    TestSheet sheet;
    ProbeNode* node(const NodeDescriptor& d = twoInOneOut()) { return sheet.make<ProbeNode>(d); }
};

TEST_F(NodeTest, DefaultCaptionCountsIdsFromTen)
{
    ProbeNode* first = node();
    EXPECT_EQ(first->getId(), 1u);
    EXPECT_EQ(first->getDescriptor().getMainName(), "Addition (11)");
    // The caption is the sub-type's name with 10 plus the id: id 1 gives (11), id 5 gives (15).
    // Adding 1 to the descriptor moves the sub-type on from Addition to Subtraction.
    ProbeNode direct(sheet.canvas(), 5, twoInOneOut() + 1, nullptr);
    EXPECT_EQ(direct.getDescriptor().getMainName(), "Subtraction (15)");
}

TEST_F(NodeTest, ContractInOrder)
{
    ProbeNode* n = node();
    n->start();
    n->read();
    n->step();
    n->write();
    n->reset();
    n->stop();
    EXPECT_EQ(n->calls, QStringList({"start", "read", "step", "write", "reset", "stop"}));
    EXPECT_FALSE(n->isRunning());
}

TEST_F(NodeTest, InactiveNodeStaysIdle)
{
    ProbeNode* n = node();
    // Switched off before start, the node passes on neither start, step nor write, and step
    // answers 0 although the block is set to answer 2.
    n->setNextActive(false);
    n->start();
    n->stepResult = 2;
    EXPECT_EQ(n->step(), 0);
    n->write();
    n->stop();
    EXPECT_EQ(n->calls, QStringList({"stop"})); // stop always reaches the block
}

TEST_F(NodeTest, ActiveFlagTakesEffectAtTheNextRead)
{
    ProbeNode* n = node();
    n->start();
    // Drops the start noted above, so that the next list shows what read alone causes: stop in
    // place of read and, once switched on again, start before read.
    n->calls.clear();
    n->setNextActive(false);
    EXPECT_TRUE(n->isRunning());
    n->read();
    EXPECT_EQ(n->calls, QStringList({"stop"}));
    n->setNextActive(true);
    n->calls.clear();
    n->read();
    EXPECT_EQ(n->calls, QStringList({"start", "read"}));
}

TEST_F(NodeTest, ResetOfARunningNodeKeepsItRunning)
{
    ProbeNode* n = node(oneOut());
    n->start();
    auto* out = n->getSlot(SlotPosition_t::RIGHT, 0)->toValueSlot();
    // 7 differs from the default 1, so the value after the reset shows that the output really was
    // set back.
    out->setValue(7);
    n->reset();
    EXPECT_TRUE(n->isRunning());
    EXPECT_EQ(out->getFloat(), 1.0f); // the default
}

TEST_F(NodeTest, MoveClampsSnapsAndPushesOffBorders)
{
    ProbeNode* n = node();
    n->move(QPoint(-20, 30));
    // Clamped to x 0, then pushed right in grid steps until the frame clears the left border.
    EXPECT_EQ(n->pos(), QPoint(30, 30));
    // These two checks pin the push to the fewest steps: at x 30 the frame is inside, and one grid
    // step of 6 less would put its left edge at 0 or beyond.
    EXPECT_GT(n->rect().left(), 0);
    EXPECT_EQ(n->rect().left() - 6 <= 0, true);

    n->move(QPoint(5000, 100));
    const int w = TesView::options.canvasWidth;
    EXPECT_EQ(n->pos().x() % 6, 0); // snapped to the grid, then pushed in grid steps
    EXPECT_LT(n->rect().right(), w);
    EXPECT_GE(n->rect().right() + 6, w);

    n->move(QPoint(101, 203));
    EXPECT_EQ(n->pos(), QPoint(101, 203)); // inside the canvas a position stays off the grid
}

TEST_F(NodeTest, ExecutionOrderComparison)
{
    ProbeNode* a = node();
    ProbeNode* b = node();
    a->move(QPoint(30, 60));
    // With the same x the smaller y runs first, 42 before 60. At one position neither node is less
    // and both compare equal, so the operators go by place, not by identity.
    b->move(QPoint(30, 42));
    EXPECT_TRUE(*b < *a);
    EXPECT_FALSE(*a < *b);
    b->move(QPoint(30, 60));
    EXPECT_FALSE(*a < *b);
    EXPECT_FALSE(*b < *a);
    EXPECT_TRUE(*a == *b);
}

TEST_F(NodeTest, SlotsGrowAndShrink)
{
    ProbeNode* n = node();
    n->move(QPoint(200, 200));
    ASSERT_TRUE(n->addSlot(SlotPosition_t::LEFT));
    Slot* added = n->getSlot(SlotPosition_t::LEFT, 2);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getName(), "I3");
    // The list keeps the order of creation: left 0, left 1, right 0, left 2. getSlot with one
    // number counts the left side first, so the new slot is number 2 and the right slot moves from
    // 2 to 3.
    EXPECT_EQ(n->slotList().back().get(), added); // appended after the right slot
    EXPECT_EQ(n->getSlot(2), added);              // but counted with the left side
    EXPECT_EQ(n->getSlot(3), n->getSlot(SlotPosition_t::RIGHT, 0));
    EXPECT_FALSE(n->addSlot(SlotPosition_t::TOP));

    EXPECT_EQ(n->setNumSlots(SlotPosition_t::LEFT, 4), 4u);
    EXPECT_EQ(n->setNumSlots(SlotPosition_t::LEFT, 1), 1u);
    EXPECT_EQ(n->getDescriptor().numLeftSlots(), 1u);
    EXPECT_EQ(n->pos(), QPoint(200, 200)); // re-placed around the same position
    EXPECT_EQ(n->getSlot(SlotPosition_t::slotposition_t(9), 0), nullptr);
    EXPECT_EQ(n->getSlot(42), nullptr);
}

TEST_F(NodeTest, SelectionRaisesItemsAndSlots)
{
    ProbeNode* n = node();
    n->setSelected(true);
    EXPECT_TRUE(n->isSelected());
    EXPECT_EQ(n->rectItem()->zValue(), TesView::NODERECTSELECTEDZ);
    EXPECT_EQ(n->pixmapItem()->zValue(), TesView::NODEPIXMAPSELECTEDZ);
    EXPECT_TRUE(n->getSlot(0u)->isSelected());
    n->setSelected(false);
    EXPECT_FALSE(n->isSelected());
    EXPECT_EQ(n->rectItem()->zValue(), TesView::NODERECTZ);
}

TEST_F(NodeTest, ItemsHaveTheirSizesAndLooks)
{
    ProbeNode* n = node();
    EXPECT_EQ(n->rectItem()->rect().size().toSize(), QSize(48, 28));
    EXPECT_EQ(n->rect().size(), QSize(52, 32));
    EXPECT_EQ(n->rectItem()->brush().color(), QColor(Qt::white));
    NodeDescriptor image = twoInOneOut();
    image.addParentType(NodeType_t::IMAGENODE);
    EXPECT_EQ(node(image)->rectItem()->brush().color(), QColor(Qt::lightGray));
}

TEST_F(NodeTest, SwitchedOffIconIsCrossedAndFollowsNewPictures)
{
    ProbeNode* n = node();
    QImage red(25, 25, QImage::Format_ARGB32);
    red.fill(Qt::blue);
    n->setNextActive(false);
    // Set while the node is off, so the cross has to be drawn over the new picture too. The
    // picture is blue, so red can only come from the cross: (12, 12) is the centre, where the
    // diagonals meet, and (12, 2) is ten columns from either.
    n->setPixmap(QPixmap::fromImage(red));
    const QImage crossed = n->pixmapItem()->crossedPixmap().toImage();
    EXPECT_EQ(QColor(crossed.pixel(12, 12)), QColor(Qt::red));
    EXPECT_EQ(QColor(crossed.pixel(12, 2)), QColor(Qt::blue));
    n->setNextActive(true);
    EXPECT_TRUE(n->pixmapItem()->isNodeActive());
}

TEST_F(NodeTest, SortIndexLabel)
{
    ProbeNode* n = node();
    n->setSortIndex(7);
    n->showSortIndex(true);
    const QSize seven = n->pixmapItem()->indexLabelRect().size();
    EXPECT_EQ(seven.height(), 11);
    n->setSortIndex(12);
    n->showSortIndex(true);
    EXPECT_GT(n->pixmapItem()->indexLabelRect().width(), seven.width());
}

TEST_F(NodeTest, DeferredPicturesCoalesceToTheNewest)
{
    ProbeNode* n = node();
    const qint64 before = n->pixmapItem()->pixmap().cacheKey();
    QElapsedTimer clock;
    clock.start();
    QImage last;
    for (int i = 0; i < 10; ++i) {
        QImage img(25, 25, QImage::Format_RGB32);
        img.fill(QColor(i * 20, 0, 0));
        n->setPixmap(img, false);
        last = img;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(n->pixmapItem()->pixmap().cacheKey(), before); // nothing applied yet
    ASSERT_TRUE(waitFor([&] { return n->pixmapItem()->pixmap().cacheKey() != before; }));
    EXPECT_GE(clock.elapsed(), 60) << "a picture waits its delay";
    // The first change seen already shows the tenth picture, with red at 180. Applied one by one,
    // the pictures would have begun with the black one of i = 0.
    EXPECT_EQ(n->pixmapItem()->pixmap().toImage().pixel(5, 5), last.pixel(5, 5));
    n->resetPixmap(false);
    EXPECT_TRUE(waitFor([&] { return n->pixmapItem()->pixmap().toImage().pixel(5, 5) != last.pixel(5, 5); }));
}

TEST_F(NodeTest, DeferredPictureFromAnotherThread)
{
    ProbeNode* n = node();
    QImage img(25, 25, QImage::Format_RGB32);
    img.fill(Qt::green);
    std::thread worker([&] { n->setPixmap(img, false); });
    // Joining first ends the worker's use of n and img; the picture then has to reach the item
    // while this thread waits.
    worker.join();
    EXPECT_TRUE(waitFor([&] { return QColor(n->pixmapItem()->pixmap().toImage().pixel(3, 3)) == QColor(Qt::green); }));
}

TEST_F(NodeTest, AttentionBlinksAndEndsAsItWas)
{
    ProbeNode* n = node();
    n->setSelected(true);
    n->setAttention();
    // Counts the changes of the selection; the blink's ticks come far apart, so none is missed.
    int changes = 0;
    bool selected = true;
    // Compares the selection with the one last seen, so it has to be polled more often than the
    // blink ticks. Four changes run off, on, off, on: an even count ends as it began.
    const auto changesSoFar = [&] {
        if (n->isSelected() != selected) {
            selected = !selected;
            ++changes;
        }
        return changes;
    };
    ASSERT_TRUE(waitFor([&] { return changesSoFar() >= 1; }));
    EXPECT_FALSE(n->isSelected());
    ASSERT_TRUE(waitFor([&] { return changesSoFar() >= 4; }));
    EXPECT_TRUE(n->isSelected());
    // Nothing marks the end of the blinking: it must not go on for two more of its ticks.
    EXPECT_TRUE(TestWait::holdsFor([&] { return changesSoFar() == 4; }, std::chrono::milliseconds(700)));
}

TEST_F(NodeTest, DeletedNodeLeavesTheSheet)
{
    ProbeNode* n = node();
    const unsigned id = n->getId();
    delete n;
    EXPECT_EQ(sheet.findNode(id), nullptr);
}

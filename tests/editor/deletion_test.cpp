/*
 * Checks deletion on a live canvas at two levels: the view's whole remove command with its undo,
 * and the take-off object used alone. Both tests photograph the sheet first as a map from item to
 * z value and canvas membership, run the operation, then compare a fresh map with it. The expected
 * values therefore come from the sheet itself, and the first snapshot must be taken before
 * anything is removed.
 */
#include "selectiontakeoff.h"
#include "support/editorfixture.h"

#include <QGraphicsScene>

// Deleting a selection takes what it deletes off the canvas in one go beforehand. What stays must
// stay on the canvas as it was, and Undo must bring every item back onto it.
class DeletionTest : public EditorTest
{
protected:
    // Walks the current node and net lists at each call, so after a deletion it yields just the
    // items that remain.
    QList<QGraphicsItem*> sheetItems()
    {
        QList<QGraphicsItem*> items;
        for (Node* node : state->nodeList())
            items += node->canvasItems();
        for (Net* net : state->nets()) {
            for (NetLine* line : net->lines())
                items.append(line);
            for (NetPoint* point : net->points())
                items.append(point);
        }
        return items;
    }
    // Every item of the sheet and its z value, and whether it is on the canvas.
    QMap<QGraphicsItem*, QPair<qreal, bool>> looks()
    {
        QMap<QGraphicsItem*, QPair<qreal, bool>> map;
        for (QGraphicsItem* item : sheetItems())
            map.insert(item, {item->zValue(), item->scene() == state->canvas()});
        return map;
    }
    // Gives null for a slot without lines; the tests use the result unchecked, so they draw the
    // net first.
    Net* netAt(Slot* slot) { return slot->lines().isEmpty() ? nullptr : slot->lines().first()->getNet(); }
};

TEST_F(DeletionTest, WhatStaysKeepsItsPlaceAndUndoBringsEverythingBack)
{
    Node* a = constant({90, 90});
    Node* b = math({390, 90});
    Node* c = math({390, 390});
    Node* d = constant({90, 390});
    drawNet(out(a), {QPoint(240, 90)}, in(b));
    drawNet(out(b), {QPoint(540, 90), QPoint(540, 240)}, in(c)); // loses its output with b
    drawNet(out(d), {QPoint(240, 390)}, in(c, 1));               // stays
    QList<Node*> doomed{a, b};
    for (int i = 0; i < 4; ++i)
        doomed.append(math({690, 90 + 120 * i})); // enough items for the scene's bulk path
    view->clearSelection();
    for (Node* n : doomed)
        view->setSelectedNode(n, true);
    for (NetLine* line : netAt(out(a))->lines())
        view->setSelectedNetLine(line, true, true);
    Net* kept = netAt(out(d));
    // Canvas items that belong to no node or net; deletion and undo must both leave this count
    // unchanged.
    const int others = int(state->canvas()->items().size() - sheetItems().size());

    state->canvas()->items(); // the scene sorts its items as painting would
    const auto stacking = state->canvas()->items(QRectF(0, 0, 1000, 1000), Qt::IntersectsItemBoundingRect);
    auto before = looks();
    view->removeSelectedItems();

    ASSERT_EQ(state->nodeList(), (QList<Node*>{d, c}));
    ASSERT_EQ(state->nets(), QList<Net*>{kept});
    const auto after = looks();
    // An item missing from the first map would compare against {0, false}, so a newcomer on the
    // canvas fails here.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        EXPECT_EQ(it.value(), before.value(it.key()));
    EXPECT_EQ(state->canvas()->items().size(), others + after.size());
    QList<QGraphicsItem*> staying = stacking;
    // The filter compares addresses without touching the items, so pointers to removed ones do no
    // harm.
    staying.removeIf([&after](QGraphicsItem* item) { return !after.contains(item); });
    QList<QGraphicsItem*> now = state->canvas()->items(QRectF(0, 0, 1000, 1000), Qt::IntersectsItemBoundingRect);
    now.removeIf([&after](QGraphicsItem* item) { return !after.contains(item); });
    EXPECT_EQ(now, staying);

    state->undo();
    // The four named blocks plus the four added in the loop.
    EXPECT_EQ(state->nodeList().size(), 8);
    EXPECT_EQ(state->nets().size(), 3);
    for (QGraphicsItem* item : sheetItems())
        EXPECT_EQ(item->scene(), state->canvas());
    EXPECT_EQ(state->canvas()->items().size(), others + sheetItems().size());
}

TEST_F(DeletionTest, ItemsTheDeletionKeepsGoBackOnTheCanvas)
{
    Node* a = constant({90, 90});
    Node* b = math({390, 90});
    drawNet(out(a), {QPoint(240, 90)}, in(b));
    SheetSelection selection;
    for (NetLine* line : netAt(out(a))->lines())
        selection.add(line);
    selection.add(b);
    const auto before = looks();
    {
        SelectionTakeOff takeOff(state->canvas(), selection);
        // The net's points were never added to the selection, only its lines, yet they must come
        // off too.
        EXPECT_EQ(netAt(out(a))->points().first()->scene(), nullptr);
        EXPECT_EQ(b->pixmapItem()->scene(), nullptr);
        // Must come before the scope ends, which is when the remaining items return to the canvas.
        takeOff.forget(b->canvasItems());
    }
    const auto after = looks();
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const bool forgotten = b->canvasItems().contains(it.key());
        // A forgotten item keeps its z value but stays off the canvas.
        EXPECT_EQ(it.value(), forgotten ? qMakePair(before.value(it.key()).first, false) : before.value(it.key()));
    }
    for (QGraphicsItem* item : b->canvasItems())
        state->canvas()->addItem(item);
}

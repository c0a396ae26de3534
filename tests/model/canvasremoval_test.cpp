#include "core/canvasremoval.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Every item covers the same spot, so the scene's answer for that spot is the stacking order.
QList<QGraphicsItem*> stacking(QGraphicsScene& scene)
{
    return scene.items(QPointF(5, 5), Qt::IntersectsItemShape, Qt::DescendingOrder);
}

} // namespace

// Small sets are removed plainly, large ones through the reordering; both must leave the other
// items' stacking order, and every item's z value, as they were.
TEST(CanvasRemovalTest, TakesOffOnlyTheItemsAndKeepsTheRestInOrder)
{
    for (const int count : {6, 300}) {
        SCOPED_TRACE(count);
        QGraphicsScene scene(0, 0, 100, 100);
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        std::vector<std::unique_ptr<QGraphicsRectItem>> owned;
        QList<QGraphicsItem*> doomed;
        for (int i = 0; i < count; ++i) {
            owned.push_back(std::make_unique<QGraphicsRectItem>(0, 0, 10, 10));
            owned.back()->setZValue(i % 4);
            scene.addItem(owned.back().get());
            if (i % 3 == 0)
                doomed.append(owned.back().get());
        }
        QGraphicsScene other;
        auto elsewhere = std::make_unique<QGraphicsRectItem>(0, 0, 10, 10);
        other.addItem(elsewhere.get());
        QList<QGraphicsItem*> expected = stacking(scene);
        expected.removeIf([&doomed](QGraphicsItem* item) { return doomed.contains(item); });

        CanvasRemoval::takeOff(&scene, doomed + doomed + QList<QGraphicsItem*>{elsewhere.get()});

        EXPECT_EQ(stacking(scene), expected);
        for (int i = 0; i < count; ++i) {
            const bool gone = i % 3 == 0;
            EXPECT_EQ(owned[i]->scene(), gone ? nullptr : &scene) << i;
            EXPECT_EQ(owned[i]->zValue(), i % 4) << i;
        }
        EXPECT_EQ(elsewhere->scene(), &other);
    }
}

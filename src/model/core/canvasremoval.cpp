#include "canvasremoval.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QMetaObject>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// Below every z value the canvas uses; whole numbers stay exact from here up.
constexpr qreal BELOWALL = -4503599627370496.0; // -2^52

// Under this many items a plain removal walks the list less than the one sort the reordering costs.
constexpr qsizetype FEWITEMS = 32;

} // namespace

void CanvasRemoval::takeOff(QGraphicsScene* canvas, QList<QGraphicsItem*> items)
{
    takeOff(canvas, std::move(items), true);
}

void CanvasRemoval::takeOffForDeletion(QGraphicsScene* canvas, QList<QGraphicsItem*> items)
{
    takeOff(canvas, std::move(items), false);
}

void CanvasRemoval::takeOff(QGraphicsScene* canvas, QList<QGraphicsItem*> items, bool restoreZ)
{
    // Only the canvas's own top-level items, each once, from the highest address down.
    items.removeIf([canvas](const QGraphicsItem* item) { return item->scene() != canvas || item->parentItem(); });
    std::sort(items.begin(), items.end(), std::greater<>());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    if (items.size() < FEWITEMS) {
        for (QGraphicsItem* item : std::as_const(items))
            canvas->removeItem(item);
        return;
    }
    polishPending(canvas);
    std::vector<qreal> z;
    z.reserve(std::size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        z.push_back(items[i]->zValue());
        items[i]->setZValue(BELOWALL + qreal(i));
    }
    // Any query sorts the scene's list by stacking order first; the answer itself is not needed.
    canvas->items(QRectF(-2, -2, 1, 1));
    for (qsizetype i = 0; i < items.size(); ++i) {
        canvas->removeItem(items[i]);
        if (restoreZ)
            items[i]->setZValue(z[std::size_t(i)]);
    }
}

void CanvasRemoval::polishPending(QGraphicsScene* canvas)
{
    // The scene's own queued call, made now; if a later toolkit lacks it, removals are only slower.
    QMetaObject::invokeMethod(canvas, "_q_polishItems", Qt::DirectConnection);
}

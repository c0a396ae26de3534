#pragma once

#include <QList>
#include <QPoint>

class QGraphicsItem;
class QGraphicsScene;
class NetLine;
class NetPoint;
class NodePixmap;
class Slot;

// The canvas items under the pointer, topmost first: at the exact point (for net lines) and at
// the point snapped to the grid (for net points, block icons and slots). A block is hit only
// through its icon.
class HitTest
{
public:
    void update(QGraphicsScene* scene, const QPoint& p);

    QPoint exact() const { return m_exact; }
    QPoint snapped() const { return m_snapped; }
    NetPoint* netPoint() const;
    NodePixmap* nodePixmap() const;
    Slot* slot() const;
    // The topmost line; `skip` (the open line of the net being drawn) is never hit.
    NetLine* netLine(const NetLine* skip) const;

private:
    template <typename Item>
    static Item* first(const QList<QGraphicsItem*>& items, const Item* skip = nullptr);

    QPoint m_exact;
    QPoint m_snapped;
    QList<QGraphicsItem*> m_exactHits;
    QList<QGraphicsItem*> m_snappedHits;
};

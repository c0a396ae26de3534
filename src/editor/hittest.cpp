/*
 * update() collects the items under the exact and the snapped point into two lists, and the
 * lookups then pick from them by type. The answers are those of the last update(): the lists hold
 * plain pointers, so call it again after items have moved or been deleted.
 */
#include "hittest.h"

#include "core/geometry.h"
#include "core/tesview.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/node/nodepixmap.h"
#include "nodes/slots/slot.h"

#include <QGraphicsScene>

// One walk of the canvas serves both points: the scene keeps no index (its items move all the
// time), so every query visits every item.
void HitTest::update(QGraphicsScene* scene, const QPoint& p)
{
    m_exact = p;
    m_snapped = getNearestGridPoint(p, TesView::GRIDSPACE, false);
    // Spans both points in whichever order they lie; the extra 1 keeps the rectangle from being
    // empty when they coincide.
    const QRectF span = QRectF(QPointF(m_exact), QPointF(m_snapped)).normalized().adjusted(0, 0, 1, 1);
    m_exactHits.clear();
    m_snappedHits.clear();
    for (QGraphicsItem* item : scene->items(span, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
        // The query compares bounding rectangles only, so each point is tested against the item's
        // shape, in the item's own coordinates.
        if (item->contains(item->mapFromScene(QPointF(m_exact))))
            m_exactHits.append(item);
        if (item->contains(item->mapFromScene(QPointF(m_snapped))))
            m_snappedHits.append(item);
    }
}

template <typename Item>
Item* HitTest::first(const QList<QGraphicsItem*>& items, const Item* skip)
{
    for (QGraphicsItem* item : items) {
        Item* hit = qgraphicsitem_cast<Item*>(item);
        if (hit && hit != skip)
            return hit;
    }
    return nullptr;
}

NetPoint* HitTest::netPoint() const
{
    return first<NetPoint>(m_snappedHits);
}

NodePixmap* HitTest::nodePixmap() const
{
    return first<NodePixmap>(m_snappedHits);
}

Slot* HitTest::slot() const
{
    return first<Slot>(m_snappedHits);
}

NetLine* HitTest::netLine(const NetLine* skip) const
{
    return first<NetLine>(m_exactHits, skip);
}

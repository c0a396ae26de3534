#include "hittest.h"

#include "core/geometry.h"
#include "core/tesview.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/node/nodepixmap.h"
#include "nodes/slots/slot.h"

#include <QGraphicsScene>

void HitTest::update(QGraphicsScene* scene, const QPoint& p)
{
    m_exact = p;
    m_snapped = getNearestGridPoint(p, TesView::GRIDSPACE, false);
    m_exactHits = scene->items(QPointF(m_exact), Qt::IntersectsItemShape, Qt::DescendingOrder);
    m_snappedHits = scene->items(QPointF(m_snapped), Qt::IntersectsItemShape, Qt::DescendingOrder);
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

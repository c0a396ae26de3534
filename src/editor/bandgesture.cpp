/*
 * Shows a selection rectangle in the scene and collects the nodes, net points and net lines it
 * touches. One hidden item is made up front and reused: start() fixes the corner that stays put,
 * update() stretches the rectangle to the pointer, and hits() reads the result. After release()
 * the item pointer is null, and only isShown(), rect(), hide() and the destructor allow for that.
 */
#include "bandgesture.h"

#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/node/nodepixmap.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPen>

BandGesture::BandGesture(QGraphicsScene* scene) : m_band(new QGraphicsRectItem)
{
    // A pen of width 0 is cosmetic: the outline stays one pixel wide at any zoom.
    m_band->setPen(QPen(Qt::black, 0));
    m_band->setZValue(0);
    m_band->hide();
    scene->addItem(m_band);
}

BandGesture::~BandGesture()
{
    delete m_band;
}

bool BandGesture::isShown() const
{
    return m_band && m_band->isVisible();
}

QRect BandGesture::rect() const
{
    return m_band ? m_band->rect().toRect() : QRect();
}

void BandGesture::start(const QPoint& origin)
{
    m_origin = origin;
    m_band->setRect(QRectF(origin, QSizeF(0, 0)));
    m_band->show();
}

void BandGesture::update(const QPoint& p)
{
    // Dragging up or left must not give a negative size: from (50, 40) to (20, 70) the rectangle
    // starts at (20, 40) and is 30 by 30.
    const int left = std::min(p.x(), m_origin.x()), top = std::min(p.y(), m_origin.y());
    const int w = std::abs(p.x() - m_origin.x()), h = std::abs(p.y() - m_origin.y());
    m_band->setRect(left, top, w, h);
}

void BandGesture::hide()
{
    if (m_band)
        m_band->hide();
}

BandGesture::Hits BandGesture::hits() const
{
    Hits hits;
    for (QGraphicsItem* item : m_band->collidingItems(Qt::IntersectsItemShape)) {
        if (auto* icon = qgraphicsitem_cast<NodePixmap*>(item))
            hits.nodes.append(icon->getNode());
        else if (auto* point = qgraphicsitem_cast<NetPoint*>(item))
            hits.points.append(point);
        else if (auto* line = qgraphicsitem_cast<NetLine*>(item))
            hits.lines.append(line);
    }
    return hits;
}

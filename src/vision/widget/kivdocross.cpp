/*
 * Looks up the assigned container anew in each draw and paints a cross at its first point.
 */
#include "kivdocross.h"

#include "kivconmultipoints.h"
#include "kivwidget.h"

#include <QPainter>

void KIVDoCross::draw(QPainter& painter)
{
    if (assigendContainer().isEmpty())
        return;
    QPoint first;
    bool found = false;
    // pointContainer takes no lock itself, so the lock must span both lookup and read. The point
    // is copied out so that painting runs unlocked.
    viewer()->lockImage();
    if (const KIVConMultiPoints* points = viewer()->pointContainer(assigendContainer());
        points && !points->points().empty()) {
        first = QPoint(points->points().front().x, points->points().front().y);
        found = true;
    }
    viewer()->unlockImage();
    if (found)
        drawPoint(painter, first);
}

void KIVDoCross::drawPoint(QPainter& painter, const QPoint& p) const
{
    const QPen old = painter.pen();
    painter.setPen(QPen(_color, _penWidth, Qt::SolidLine));
    painter.drawLine(p.x() - _armLength, p.y(), p.x() + _armLength, p.y());
    painter.drawLine(p.x(), p.y() - _armLength, p.x(), p.y() + _armLength);
    painter.setPen(old);
}

/*
 * Copies the assigned container's points under the image lock and then paints them as one line.
 */
#include "kivdopolygon.h"

#include "kivconmultipoints.h"
#include "kivwidget.h"

#include <QPainter>
#include <QPolygon>

void KIVDoPolygon::draw(QPainter& painter)
{
    if (assigendContainer().isEmpty())
        return;
    QPolygon line;
    viewer()->lockImage();
    if (const KIVConMultiPoints* points = viewer()->pointContainer(assigendContainer())) {
        for (const kiv::ImgPoint& p : points->points())
            line << QPoint(p.x, p.y);
    }
    // Without a container the line stays empty, and drawPolyline paints nothing for it.
    viewer()->unlockImage();
    const QPen old = painter.pen();
    painter.setPen(QPen(_color, _penWidth, Qt::SolidLine));
    painter.drawPolyline(line);
    painter.setPen(old);
}

#ifndef KIVDOPOLYGON_H
#define KIVDOPOLYGON_H

#include "kivdrawingobject.h"

#include <QColor>

// An open red polyline through the points of the named point container of the shown image.
class KIVDoPolygon : public KIVDrawingObject
{
public:
    explicit KIVDoPolygon(KIVWidget* viewer) : KIVDrawingObject(viewer, Polygon) {}

    void draw(QPainter& painter) override;

private:
    QColor _color = Qt::red;
    int _penWidth = 3;
};

#endif

#ifndef KIVDOCROSS_H
#define KIVDOCROSS_H

#include "kivdrawingobject.h"

#include <QColor>

// Marks the first point of the named point container of the shown image with a red cross.
class KIVDoCross : public KIVDrawingObject
{
public:
    explicit KIVDoCross(KIVWidget* viewer) : KIVDrawingObject(viewer, Cross) {}

    void draw(QPainter& painter) override;
    void drawPoint(QPainter& painter, const QPoint& p) const;

private:
    QColor _color = Qt::red;
    int _armLength = 8;
    int _penWidth = 3;
};

#endif

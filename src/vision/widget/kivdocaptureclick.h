/*
 * Declares a drawing object that paints nothing and only remembers a point, which leaves as a
 * signal on release.
 */
#ifndef KIVDOCAPTURECLICK_H
#define KIVDOCAPTURECLICK_H

#include "kivdrawingobject.h"

#include <QObject>

// Reports where a click on the image landed.
class KIVDoCaptureClick : public QObject, public KIVDrawingObject
{
    Q_OBJECT

public:
    explicit KIVDoCaptureClick(KIVWidget* viewer) : KIVDrawingObject(viewer, CaptureClick) {}

    void draw(QPainter&) override {}
    bool recalculateGeometry(const QPoint& anchor, const QPoint& point) override;
    bool mouseRelease() override;

signals:
    void imageClicked(unsigned int x, unsigned int y);

private:
    // In image coordinates; (0, 0) until recalculateGeometry is first called.
    QPoint _click;
};

#endif

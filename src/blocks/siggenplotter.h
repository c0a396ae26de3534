#pragma once

#include "siggensettings.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;
class Siggen;

// One period of the generator's signal, drawn with the ticks of its two reference values and its
// period into a picture the size of the widget. GUI thread only.
class SiggenPlotter : public QWidget
{
public:
    SiggenPlotter(QWidget* parent, Siggen* block);

    void refreshPixmap();
    // The pixel of a time in ms and a value, as of the last redraw.
    QPoint value2pixel(float t, float v) const;
    QRect plotRect() const { return m_plotRect; }
    int periodX() const { return m_periodX; }
    int lowY() const { return m_lowY; }
    int highY() const { return m_highY; }
    const QPixmap& pixmap() const { return m_pixmap; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut(int wave);
    void drawAxes(QPainter* p);
    void drawCurve(QPainter* p, int wave);
    void drawStaircase(QPainter* p, int wave);

    Siggen* m_block;
    SiggenSettings m_settings;
    QPixmap m_pixmap;
    QRect m_plotRect;
    int m_zeroY = 0;
    int m_periodX = 0;
    int m_lowY = 0;
    int m_highY = 0;
    int m_baseY = 0;
    QString m_lowLabel;
    QString m_highLabel;
    QString m_periodLabel;
};

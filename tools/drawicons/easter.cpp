// The hidden picture: a spring meadow with painted eggs and a hare, shown as the background
// of a small dialog of the picture's size.

#include "catalogues.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

using namespace paint;

namespace {

// Paints one fixed 320 x 240 scene and offers it as a catalogue with a single entry. easter()
// works from back to front, sky, meadow, hare, eggs, so the order of its calls decides what covers
// what. Coordinates are absolute pixels; only the sky fill and the catalogue entry read this size,
// so another size means new numbers in the other painters. Pen and brush carry over from one layer
// to the next, which is why each layer sets its own before it draws outlines.
const QSize kPicture(320, 240);

void sky(QPainter& p)
{
    // The gradient ends at y 160 because the hill line stays at or above y 150; the plain last
    // colour below is hidden by the meadow.
    QLinearGradient g(0, 0, 0, 160);
    g.setColorAt(0, QColor(120, 180, 235));
    g.setColorAt(1, QColor(214, 236, 250));
    p.fillRect(QRect(QPoint(0, 0), kPicture), g);
    QRadialGradient sun(QPointF(262, 46), 40);
    sun.setColorAt(0, QColor(255, 246, 190));
    sun.setColorAt(0.5, QColor(255, 220, 90));
    // Alpha 0 is reached at radius 40, the radius of the ellipse, so the glow fades out without a
    // visible rim.
    sun.setColorAt(1, QColor(255, 220, 90, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(262, 46), 40, 40);
    p.setBrush(QColor(255, 255, 255, 220));
    for (const QPointF& c : {QPointF(70, 40), QPointF(90, 34), QPointF(108, 42)})
        p.drawEllipse(c, 18, 11);
}

void meadow(QPainter& p)
{
    QPainterPath hills(QPointF(0, 150));
    hills.cubicTo(QPointF(90, 120), QPointF(200, 170), QPointF(320, 135));
    hills.lineTo(320, 240);
    hills.lineTo(0, 240);
    hills.closeSubpath();
    QLinearGradient g(0, 130, 0, 240);
    g.setColorAt(0, QColor(130, 200, 90));
    g.setColorAt(1, QColor(70, 150, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(hills);
    p.setPen(roundPen(QColor(60, 130, 50), 1.5));
    for (int i = 0; i < 60; ++i) { // grass blades in a fixed pattern
        // The remainder scatters the blades without a random source, so each run gives the same
        // picture. For i = 2: x = 14.6, 74 % 70 = 4, base = 232, and the tip leans right by 2.5
        // and ends at y 223.
        const qreal x = 4 + i * 5.3, base = 236 - (i * 37 % 70);
        p.drawLine(QPointF(x, base), QPointF(x + (i % 3 - 1) * 2.5, base - 7 - i % 4));
    }
    const QColor petals[] = {QColor(255, 255, 255), QColor(255, 220, 80), QColor(240, 140, 190)};
    for (int i = 0; i < 9; ++i) {
        // Centres stay within x 18 to 298 and y 170 to 223. For i = 2 the flower sits at (88,
        // 216), as 106 % 60 = 46.
        const QPointF c(18 + i * 35 % 300, 170 + (i * 53 % 60));
        p.setPen(Qt::NoPen);
        p.setBrush(petals[i % 3]);
        // 1.2566 is a fifth of a full turn in radians, which spaces five petals evenly.
        for (int k = 0; k < 5; ++k)
            p.drawEllipse(c + QPointF(std::cos(k * 1.2566), std::sin(k * 1.2566)) * 3, 2.4, 2.4);
        p.setBrush(QColor(250, 190, 40));
        p.drawEllipse(c, 1.8, 1.8);
    }
}

enum class Pattern { Stripes, Dots, Zigzag };

void egg(QPainter& p, QPointF centre, qreal size, qreal tiltDeg, const QColor& base, const QColor& paint,
         Pattern pattern)
{
    p.save();
    p.translate(centre);
    p.rotate(tiltDeg);
    QPainterPath shell;
    shell.addEllipse(QPointF(0, 0), size * 0.72, size);
    QRadialGradient g(QPointF(-size * 0.3, -size * 0.4), size * 1.6);
    g.setColorAt(0, base.lighter(140));
    g.setColorAt(1, base.darker(115));
    p.setPen(pen(base.darker(150), 1.0));
    p.setBrush(g);
    p.drawPath(shell);
    // Stripes and zigzag run from -size to size, wider than the shell's 0.72 size, and are cut at
    // its edge here. The final restore() drops the clip together with the tilt.
    p.setClipPath(shell);
    p.setPen(QPen(paint, size * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(paint);
    switch (pattern) {
    case Pattern::Stripes:
        for (qreal y : {-0.35, 0.1, 0.5})
            p.drawLine(QPointF(-size, y * size), QPointF(size, y * size));
        break;
    case Pattern::Dots:
        p.setPen(Qt::NoPen);
        for (const QPointF& d :
             {QPointF(-0.3, -0.4), QPointF(0.25, -0.1), QPointF(-0.2, 0.3), QPointF(0.3, 0.55), QPointF(0.05, -0.7)})
            p.drawEllipse(d * size, size * 0.12, size * 0.12);
        break;
    case Pattern::Zigzag: {
        QPolygonF zig;
        // Nine points, a quarter of size apart. For size 16, x goes -16, -12 up to 16 while y
        // alternates between 2.4 and -2.4.
        for (int i = 0; i <= 8; ++i)
            zig << QPointF(-size + i * size / 4, (i % 2 ? -0.15 : 0.15) * size);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(zig);
        break;
    }
    }
    p.restore();
}

void hare(QPainter& p)
{
    const QColor fur(196, 160, 120), furDark(150, 116, 84), inner(240, 180, 180);
    p.setPen(pen(furDark, 1.2));
    p.setBrush(fur);
    p.drawEllipse(QPointF(246, 186), 30, 26); // body
    p.drawEllipse(QPointF(268, 206), 14, 7);  // hind foot
    p.save();                                 // ears
    for (const auto& [x, tilt] : {std::pair{222.0, -12.0}, std::pair{236.0, 8.0}}) {
        // Saved for each ear, so that the second is not placed relative to the first; restoring
        // also brings back the outline pen.
        p.save();
        p.translate(x, 132);
        p.rotate(tilt);
        p.setBrush(fur);
        p.drawEllipse(QPointF(0, -14), 6, 18);
        p.setPen(Qt::NoPen);
        p.setBrush(inner);
        p.drawEllipse(QPointF(0, -13), 3, 13);
        p.setPen(pen(furDark, 1.2));
        p.restore();
    }
    p.restore();
    p.setBrush(fur);
    p.drawEllipse(QPointF(228, 154), 18, 16); // head
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(276, 178), 7, 7); // tail
    p.setBrush(QColor(40, 30, 30));
    p.drawEllipse(QPointF(221, 150), 2.4, 2.8); // eye
    p.setBrush(QColor(220, 120, 130));
    p.drawEllipse(QPointF(211, 158), 2.2, 1.8); // nose
    p.setPen(pen(furDark, 0.8));
    for (qreal dy : {-2.0, 1.0, 4.0})
        p.drawLine(QPointF(212, 159), QPointF(200, 157 + dy));
}

void easter(QPainter& p)
{
    sky(p);
    meadow(p);
    hare(p);
    egg(p, QPointF(48, 200), 17, -12, QColor(240, 90, 80), QColor(255, 230, 120), Pattern::Stripes);
    egg(p, QPointF(92, 186), 14, 10, QColor(90, 160, 230), Qt::white, Pattern::Dots);
    egg(p, QPointF(134, 208), 16, -4, QColor(250, 200, 60), QColor(200, 60, 130), Pattern::Zigzag);
    egg(p, QPointF(176, 194), 13, 14, QColor(140, 200, 90), QColor(250, 250, 250), Pattern::Stripes);
    egg(p, QPointF(190, 222), 12, -18, QColor(190, 120, 220), QColor(255, 220, 90), Pattern::Dots);
}

} // namespace

Catalogue easterPictures()
{
    // render() creates the image in the size given here, so it must match the one the painters
    // draw for.
    return {{"ostern.png", kPicture, easter}};
}

/*
 * Supplies the palette, pens, fonts and shapes that the icon painters share. Colours start from
 * ink() and accent(); mix() blends them into the tile fill, and block() wraps a glyph so that its
 * family's tile is painted underneath. The drawing helpers such as tile(), arrow() and text()
 * bracket their changes with save and restore, so a caller's pen, brush and font survive them. The
 * wave functions only build paths and leave the stroking to the caller.
 */
#include "paint.h"

#include <QtMath>

#include <utility>

namespace paint {

QColor ink()
{
    return QColor(44, 62, 80);
}
QColor softInk()
{
    return QColor(127, 140, 155);
}

QColor accent(Family family)
{
    switch (family) {
    case Family::Logic:
        return QColor(39, 154, 80);
    case Family::Math:
        return QColor(225, 118, 24);
    case Family::Vector:
        return QColor(142, 68, 173);
    case Family::Display:
        return QColor(18, 150, 136);
    case Family::Image:
        return QColor(200, 36, 110);
    case Family::Signal:
        return QColor(204, 150, 10);
    case Family::Hardware:
        return QColor(37, 120, 190);
    case Family::Data:
        return QColor(130, 96, 80);
    case Family::Sequence:
        return QColor(70, 82, 190);
    }
    // Reached only by a value outside the enumerators. Without a default label, a compiler can
    // warn about a family that was added without a colour.
    return ink();
}

QColor mix(const QColor& a, const QColor& b, qreal t)
{
    // Blends each channel linearly, alpha included. t is not clamped, so it has to stay within 0
    // and 1.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor tint(Family family)
{
    // 14 % accent on white: for Logic, red becomes 255 - 216 * 0.14, about 225, and green about
    // 241.
    return mix(Qt::white, accent(family), 0.14);
}

QPen pen(const QColor& color, qreal width)
{
    // Flat caps end a stroke exactly at its end points; arrow() needs this to keep the shaft
    // within its head.
    return QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

QPen roundPen(const QColor& color, qreal width)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void tile(QPainter& p, Family family)
{
    p.save();
    p.setPen(pen(accent(family), 1.0));
    p.setBrush(tint(family));
    // The outline runs from 0.5 to 24.5, so the 1-pixel rim fills the outermost pixels and nothing
    // is cut off.
    p.drawRoundedRect(QRectF(0.5, 0.5, kBlock - 1, kBlock - 1), 4, 4);
    p.restore();
}

Picture block(const QString& name, Family family, std::function<void(QPainter&)> glyph)
{
    // The painter runs after this call has returned, so the closure owns the glyph and a copy of
    // the family. The glyph must hold a callable.
    return {name, QSize(kBlock, kBlock), [family, glyph = std::move(glyph)](QPainter& p) {
                tile(p, family);
                glyph(p);
            }};
}

void arrowHead(QPainter& p, QPointF tip, qreal angleDeg, const QColor& color, qreal size)
{
    // y grows downwards, so angles turn clockwise: 0 points right, 90 down. With size 4 the back
    // corners lie 5 from the tip, about 4.4 behind it and 2.3 to each side.
    const qreal a = qDegreesToRadians(angleDeg);
    const qreal spread = qDegreesToRadians(28.0);
    const qreal len = size * 1.25;
    QPolygonF head;
    head << tip << tip - QPointF(std::cos(a - spread), std::sin(a - spread)) * len
         << tip - QPointF(std::cos(a + spread), std::sin(a + spread)) * len;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(head);
    p.restore();
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, qreal width, qreal head)
{
    const QPointF d = to - from;
    const qreal length = std::hypot(d.x(), d.y());
    // A zero length gives no direction and would divide by zero below, so not even the head is
    // drawn.
    if (length <= 0)
        return;
    const qreal angle = qRadiansToDegrees(std::atan2(d.y(), d.x()));
    // End the shaft inside the head so that the tip stays sharp.
    const QPointF shaftEnd = to - d / length * (head * 0.9);
    p.save();
    p.setPen(pen(color, width));
    p.drawLine(from, shaftEnd);
    p.restore();
    arrowHead(p, to, angle, color, head);
}

QFont font(qreal pixelSize, bool bold, bool condensed)
{
    QFont f(condensed ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
    // Pixels instead of points keep the text size independent of the resolution. Qt takes whole
    // pixels here, hence the rounding.
    f.setPixelSize(qRound(pixelSize));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

void text(QPainter& p, const QRectF& rect, const QString& s, qreal pixelSize, const QColor& color, bool bold, int align,
          bool condensed)
{
    p.save();
    p.setFont(font(pixelSize, bold, condensed));
    p.setPen(color);
    p.drawText(rect, align, s);
    p.restore();
}

QPainterPath squareWave(const QRectF& r, int periods)
{
    QPainterPath path(QPointF(r.left(), r.bottom()));
    // periods must be positive. With width 20 and 2 periods, half is 5: the wave rises at 2.5 and
    // 12.5 and falls at 7.5 and 17.5.
    const qreal half = r.width() / (2.0 * periods);
    qreal x = r.left() + half / 2;
    path.lineTo(x, r.bottom());
    for (int i = 0; i < periods; ++i) {
        path.lineTo(x, r.top());
        path.lineTo(x + half, r.top());
        path.lineTo(x + half, r.bottom());
        x += 2 * half;
        // The last low run would end a quarter period past the rectangle, at 22.5 in that example,
        // so it is cut at the right edge.
        path.lineTo(std::min(x, r.right()), r.bottom());
    }
    return path;
}

QPainterPath sineWave(const QRectF& r, qreal periods)
{
    QPainterPath path;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        // The minus makes the wave start upwards. The step count is fixed, so more periods mean
        // fewer segments for each.
        const QPointF pt(r.left() + t * r.width(), r.center().y() - std::sin(t * periods * 2 * M_PI) * r.height() / 2);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    return path;
}

QPainterPath sawWave(const QRectF& r, int periods)
{
    QPainterPath path(QPointF(r.left(), r.bottom()));
    const qreal w = r.width() / periods;
    for (int i = 0; i < periods; ++i) {
        // x is where the tooth ends: the line climbs to the top there, then drops straight down.
        const qreal x = r.left() + (i + 1) * w;
        path.lineTo(x, r.top());
        path.lineTo(x, r.bottom());
    }
    return path;
}

void robotTopView(QPainter& p, QPointF centre, qreal radius, const QColor& body, const QColor& line, qreal headingDeg)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const qreal wheelLength = radius * 0.9;
    const qreal wheelWidth = std::max(2.0, radius * 0.36);
    // Three omni wheels, 120 degrees apart, none of them at the front. Below a few pixels
    // the wheels would read as gear teeth, so small robots are drawn without them.
    const int wheels = radius >= 7 ? 3 : 0;
    for (int i = 0; i < wheels; ++i) {
        // Relative to the heading the wheels sit at 60, 180 and 300 degrees, so one is exactly at
        // the back.
        const qreal angle = headingDeg + 60.0 + 120.0 * i;
        p.save();
        p.translate(centre);
        p.rotate(angle);
        p.setPen(Qt::NoPen);
        p.setBrush(line);
        p.drawRoundedRect(QRectF(radius - wheelWidth * 0.55, -wheelLength / 2, wheelWidth, wheelLength), wheelWidth / 3,
                          wheelWidth / 3);
        p.restore();
    }
    p.setPen(pen(line, std::max(1.0, radius / 7)));
    p.setBrush(body);
    // The body shrinks to let the wheels show, and is drawn after them to cover their inner edges.
    // At radius 9 the wheels span about 7.2 to 10.5 from the centre, the body 7.4.
    const qreal bodyRadius = wheels ? radius * 0.82 : radius;
    p.drawEllipse(centre, bodyRadius, bodyRadius);
    // The heading: a small wedge pointing forward.
    const qreal a = qDegreesToRadians(headingDeg);
    const QPointF dir(std::cos(a), std::sin(a));
    // dir turned by 90 degrees; it spreads the two back corners of the wedge.
    const QPointF side(-dir.y(), dir.x());
    QPolygonF wedge;
    wedge << centre + dir * radius * 0.62 << centre - dir * radius * 0.2 + side * radius * 0.34
          << centre - dir * radius * 0.2 - side * radius * 0.34;
    p.setPen(Qt::NoPen);
    p.setBrush(line);
    p.drawPolygon(wedge);
    p.restore();
}

} // namespace paint

// Vector blocks: an arrow in the accent colour is the vector a block produces.

#include "catalogues.h"

#include <QtMath>

using namespace paint;

namespace {

// The accent marks a block's output only; operands and inputs are drawn in ink().
QColor result()
{
    return accent(Family::Vector);
}

// Every vector here goes through this helper with the same last argument to arrow(), so callers
// vary only colour and stroke width.
void vec(QPainter& p, QPointF from, QPointF to, const QColor& color, qreal width = 1.8)
{
    arrow(p, from, to, color, width, 3.4);
}

// y grows downwards, so top must be smaller than origin.y(). Each line starts one unit before the
// origin, which makes the axes cross there.
void axes(QPainter& p, QPointF origin, qreal right, qreal top)
{
    p.setPen(pen(softInk(), 1.0));
    p.drawLine(QPointF(origin.x() - 1, origin.y()), QPointF(right, origin.y()));
    p.drawLine(QPointF(origin.x(), origin.y() + 1), QPointF(origin.x(), top));
}

void padlock(QPainter& p, QPointF topLeft)
{
    p.setPen(pen(ink(), 1.2));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree. The half ellipse ends at its centre height, 0.5 + 5 /
    // 2 = 3, exactly where the body's top edge begins.
    p.drawArc(QRectF(topLeft + QPointF(1.5, 0.5), QSizeF(4, 5)), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawRect(QRectF(topLeft + QPointF(0.5, 3), QSizeF(6, 4.5)));
}

// Two component names stacked on one side, a vector on the other side.
void conversion(QPainter& p, const QString& first, const QString& second, bool toVector)
{
    // Input stands left and output right: with toVector the text spans x 1 to 10 and the vector
    // 12.5 to 22, otherwise the vector spans 3.5 to 13 and the text 15 to 24.
    const qreal textX = toVector ? 1 : 15;
    text(p, QRectF(textX, 2, 9, 10), first, 10, ink(), true);
    text(p, QRectF(textX, 12, 9, 11), second, 10, ink(), true);
    const qreal vx = toVector ? 12 : 3;
    vec(p, QPointF(vx + 0.5, 20.5), QPointF(vx + 10, 5), toVector ? result() : ink(), 2.0);
}

void sumOrDifference(QPainter& p, bool sum)
{
    if (sum) {
        vec(p, QPointF(4, 20), QPointF(11.5, 7), ink());
        vec(p, QPointF(11.5, 7), QPointF(21, 14.5), ink());
        // Head to tail: the sum runs from the first tail towards the second head, stopping one
        // unit lower so the two heads stay apart.
        vec(p, QPointF(4, 20), QPointF(21, 15.5), result(), 2.0);
        text(p, QRectF(2.5, 2, 8, 8), QStringLiteral("+"), 10, result(), true);
    } else {
        vec(p, QPointF(4, 20), QPointF(21, 17), ink());
        vec(p, QPointF(4, 20), QPointF(11, 5), ink());
        // Both operands share a tail, so the first minus the second points from the second's head
        // to the first's, slightly shortened at both ends.
        vec(p, QPointF(11.5, 5.5), QPointF(20.5, 15.5), result(), 2.0);
        text(p, QRectF(16, 1, 8, 8), QStringLiteral("\u2212"), 10, result(), true);
    }
}

void scaled(QPainter& p)
{
    text(p, QRectF(1, 1, 9, 10), QStringLiteral("k"), 10, ink(), true);
    vec(p, QPointF(3, 22), QPointF(9, 15.5), ink(), 1.6);
    // Nearly parallel to the input and about twice as long, to show a scaling by k.
    vec(p, QPointF(10, 22), QPointF(22.5, 8), result(), 2.0);
}

void setLength(QPainter& p)
{
    vec(p, QPointF(3, 9.5), QPointF(22, 9.5), result(), 2.0);
    p.setPen(pen(ink(), 1.0));
    p.drawLine(QPointF(3.5, 14), QPointF(3.5, 21));
    p.drawLine(QPointF(21.5, 14), QPointF(21.5, 21));
    p.setPen(pen(ink(), 1.0));
    // The line stops one unit short of both tips, at 4 and 21, so its stroke does not show beyond
    // the heads.
    p.drawLine(QPointF(5, 17.5), QPointF(20, 17.5));
    arrowHead(p, QPointF(4, 17.5), 180, ink(), 2.6);
    arrowHead(p, QPointF(21, 17.5), 0, ink(), 2.6);
}

void rotation(QPainter& p)
{
    const QPointF origin(5, 20);
    vec(p, origin, QPointF(21.5, 16), ink(), 1.6);
    vec(p, origin, QPointF(14, 4.5), result(), 2.0);
    p.setPen(pen(ink(), 1.2));
    p.setBrush(Qt::NoBrush);
    const QRectF arc(origin.x() - 11, origin.y() - 11, 22, 22);
    // Positive angles run counterclockwise: the arc goes from 16 to 54 degrees, between the
    // vectors at about 14 and 60 degrees.
    p.drawArc(arc, 16 * 16, 38 * 16);
    // The head sits 5 degrees past the arc's end, about one unit at radius 11.
    const qreal end = qDegreesToRadians(54.0 + 5);
    // Direction of counterclockwise travel with y downwards, about -149 degrees here, so up and to
    // the left.
    const qreal tangent = qRadiansToDegrees(std::atan2(-std::cos(end), -std::sin(end)));
    arrowHead(p, origin + QPointF(std::cos(end), -std::sin(end)) * 11, tangent, ink(), 2.8);
}

void dotProduct(QPainter& p)
{
    const QPointF origin(4, 20), a(21.5, 15.5), b(13, 4);
    // The projection of b onto a, dashed.
    const QPointF dir = (a - origin) / std::hypot(a.x() - origin.x(), a.y() - origin.y());
    // Equals the projected length only because dir has length 1: about 12.7, putting the foot near
    // (16.3, 16.8).
    const qreal along = QPointF::dotProduct(b - origin, dir);
    QPen dash = pen(result(), 1.2);
    dash.setDashPattern({1.5, 1.5});
    p.setPen(dash);
    p.drawLine(b, origin + dir * along);
    vec(p, origin, a, ink());
    vec(p, origin, b, ink());
    p.setPen(Qt::NoPen);
    p.setBrush(result());
    // The result is a number, so a dot stands in for the accent arrow.
    p.drawEllipse(QPointF(19, 6), 2.4, 2.4);
}

} // namespace

// Painters needing extra arguments are wrapped in lambdas; those taking just the painter are
// passed directly.
Catalogue vectorIcons()
{
    const Family v = Family::Vector;
    return {
        block("vectorconst.png", v,
              [](QPainter& p) {
                  axes(p, QPointF(4.5, 20.5), 22, 3);
                  vec(p, QPointF(4.5, 20.5), QPointF(20, 9), result(), 2.2);
                  padlock(p, QPointF(8, 3));
              }),
        block("cartesian2vector.png", v, [](QPainter& p) { conversion(p, "x", "y", true); }),
        block("polar2vector.png", v, [](QPainter& p) { conversion(p, "r", QStringLiteral("\u03c6"), true); }),
        block("vector2value.png", v, [](QPainter& p) { conversion(p, "x", "y", false); }),
        block("vector2polar.png", v, [](QPainter& p) { conversion(p, "r", QStringLiteral("\u03c6"), false); }),
        block("vectoraddition.png", v, [](QPainter& p) { sumOrDifference(p, true); }),
        block("vectorsubtraction.png", v, [](QPainter& p) { sumOrDifference(p, false); }),
        block("valueXvector.png", v, scaled),
        block("setvectorlength.png", v, setLength),
        block("vectorrotation.png", v, rotation),
        block("vectorscalar.png", v, dotProduct),
    };
}

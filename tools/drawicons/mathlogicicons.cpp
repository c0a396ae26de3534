// Arithmetic, comparison, logic and gate blocks.

#include "catalogues.h"

using namespace paint;

namespace {

// Paints the arithmetic, comparison and gate pictures and returns them as one catalogue. Similar
// glyphs share a painter steered by flags or, for the boxed gates, by a BoxGate record;
// mathIcons() and logicIcons() bind these values in lambdas that run only when a picture is
// rendered. Gate bodies are drawn after the lines that lead to them, so that their fill hides line
// ends running underneath.
constexpr qreal kOp = 3.0; // stroke of the big operator signs

void operatorLine(QPainter& p, QPointF a, QPointF b, Qt::PenCapStyle cap = Qt::FlatCap)
{
    // With the default flat cap a line ends exactly at its points; a round cap adds half the
    // stroke, 1.5 units, at both ends.
    QPen stroke = pen(ink(), kOp);
    stroke.setCapStyle(cap);
    p.setPen(stroke);
    p.drawLine(a, b);
}

void dot(QPainter& p, QPointF c, qreal r, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(c, r, r);
}

// Two bars above a word: the bar the block picks is drawn in the accent colour.
void extremum(QPainter& p, const QString& word, bool pickTaller)
{
    // Both bars stand on y 13 and differ only in height, 5 against 10.
    const QRectF low(6, 8, 5, 5), high(14, 3, 5, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(pickTaller ? softInk() : accent(Family::Math));
    p.drawRect(low);
    p.setBrush(pickTaller ? accent(Family::Math) : softInk());
    p.drawRect(high);
    text(p, QRectF(0, 12, 25, 12), word, 10, ink());
}

// The comparison chevron, opening to the right when 'greater' is set.
void chevron(QPainter& p, bool greater, qreal dy)
{
    // Tip and ends are mirrored about x 12.5 for the two directions. dy moves the whole sign: the
    // tip lies at y 11 + dy.
    QPolygonF v;
    if (greater)
        v << QPointF(8, 6 + dy) << QPointF(17.5, 11 + dy) << QPointF(8, 16 + dy);
    else
        v << QPointF(17, 6 + dy) << QPointF(7.5, 11 + dy) << QPointF(17, 16 + dy);
    p.setPen(QPen(ink(), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(v);
}

void comparison(QPainter& p, bool greater, bool orEqual)
{
    if (!orEqual) {
        // A shift of 1.5 centres the lone chevron on y 12.5. With the bar, -1.5 lifts it so that
        // its lower end is at y 14.5, clear of the bar at 19.5.
        chevron(p, greater, 1.5);
        return;
    }
    chevron(p, greater, -1.5);
    operatorLine(p, QPointF(7, 19.5), QPointF(18, 19.5));
}

void equalSign(QPainter& p, bool crossed)
{
    operatorLine(p, QPointF(6, 9.5), QPointF(19, 9.5));
    operatorLine(p, QPointF(6, 15.5), QPointF(19, 15.5));
    if (crossed) {
        p.setPen(roundPen(accent(Family::Math), 2.4));
        // The stroke passes through (12.5, 12.5), midway between the two bars, and is drawn last
        // to lie over them.
        p.drawLine(QPointF(16, 4.5), QPointF(9, 20.5));
    }
}

void transferCurve(QPainter& p)
{
    p.setPen(pen(softInk(), 1.0));
    p.drawLine(QPointF(5.5, 4), QPointF(5.5, 20.5));
    p.drawLine(QPointF(5, 19.5), QPointF(21, 19.5));
    const QPolygonF curve{QPointF(6, 18), QPointF(10, 16.5), QPointF(13.5, 10), QPointF(17, 6.5), QPointF(21, 5.5)};
    p.setPen(roundPen(ink(), 1.6));
    p.drawPolyline(curve);
    // Takes the three inner points only; the ends of the curve stay unmarked.
    for (const QPointF& pt : curve.mid(1, 3)) {
        p.setPen(pen(ink(), 1.0));
        p.setBrush(accent(Family::Math));
        p.drawEllipse(pt, 1.8, 1.8);
    }
}

// ----- gates ---------------------------------------------------------------------------------

const QColor gateFill = Qt::white;

// Must run before the body is drawn. The caller gives the x where the leads stop, which may lie
// inside the body because the fill covers the excess. Inputs at y 9.5 and 15.5 lie evenly around
// the output at 12.5.
void gateLeads(QPainter& p, qreal inputX, qreal outputX)
{
    p.setPen(pen(ink(), 1.3));
    p.drawLine(QPointF(2, 9.5), QPointF(inputX, 9.5));
    p.drawLine(QPointF(2, 15.5), QPointF(inputX, 15.5));
    p.drawLine(QPointF(outputX, 12.5), QPointF(23, 12.5));
}

void andGate(QPainter& p)
{
    gateLeads(p, 7, 19);
    QPainterPath body(QPointF(7, 6.5));
    body.lineTo(12.5, 6.5);
    // The arc starts at the top of its circle, (12.5, 6.5), where the path already is, and turns
    // 180 degrees clockwise to (12.5, 18.5). If the box moved alone, arcTo() would add a
    // connecting line.
    body.arcTo(QRectF(6.5, 6.5, 12, 12), 90, -180);
    body.lineTo(7, 18.5);
    body.closeSubpath();
    p.setPen(pen(ink(), 1.4));
    p.setBrush(gateFill);
    p.drawPath(body);
}

QPainterPath orBody()
{
    QPainterPath body(QPointF(6, 6.5));
    body.quadTo(QPointF(15, 6.5), QPointF(20, 12.5));
    body.quadTo(QPointF(15, 18.5), QPointF(6, 18.5));
    // The control point pulls the back edge inwards to x 7.75 at mid-height. The curve ends at the
    // starting point, which closes the outline.
    body.quadTo(QPointF(9.5, 12.5), QPointF(6, 6.5));
    return body;
}

void orGate(QPainter& p, bool exclusive)
{
    // At the height of the leads the plain body's back edge is at about x 7.3, so they run to 8,
    // under the fill. The exclusive gate's extra curve is at about 5.8 there and has no fill to
    // hide them, so they stop at 6.
    gateLeads(p, exclusive ? 6 : 8, 20);
    p.setPen(pen(ink(), 1.4));
    p.setBrush(gateFill);
    QPainterPath body = orBody();
    if (exclusive)
        body.translate(2, 0);
    p.drawPath(body);
    if (exclusive) {
        QPainterPath back(QPointF(4.5, 6.5));
        back.quadTo(QPointF(8, 12.5), QPointF(4.5, 18.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(back);
    }
}

void notGate(QPainter& p)
{
    p.setPen(pen(ink(), 1.3));
    p.drawLine(QPointF(2, 12.5), QPointF(7, 12.5));
    p.drawLine(QPointF(20.5, 12.5), QPointF(23, 12.5));
    p.setPen(pen(ink(), 1.4));
    p.setBrush(gateFill);
    p.drawPolygon(QPolygonF{QPointF(7, 6.5), QPointF(16.5, 12.5), QPointF(7, 18.5)});
    // With radius 2 around x 18.5 the circle touches the triangle's tip at 16.5 and the output
    // lead at 20.5.
    p.drawEllipse(QPointF(18.5, 12.5), 2, 2);
}

// A small rising edge, the mark of an edge-triggered input.
void edgeMark(QPainter& p, QRectF r, const QColor& color)
{
    p.setPen(QPen(color, 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // Low, straight up at the middle, then high. For the box (9, 14.5, 6, 4.5) the points are (9,
    // 19), (12, 19), (12, 14.5) and (15, 14.5).
    p.drawPolyline(
        QPolygonF{r.bottomLeft(), QPointF(r.center().x(), r.bottom()), QPointF(r.center().x(), r.top()), r.topRight()});
    arrowHead(p, QPointF(r.center().x(), r.top() + 0.5), -90, color, 2.2);
}

// Describes one boxed gate. logicIcons() fills it by position, so the field order matters:
// swapping the two flags would still compile and draw the wrong gates.
struct BoxGate
{
    QString label;
    int inputs = 2;
    bool inverted = false;
    // Moves the label to the upper part of the box to make room for the rising-edge mark.
    bool edge = false;
};

// A rectangular gate with its function written inside, as on small controllers.
void boxGate(QPainter& p, const BoxGate& g)
{
    const QRectF box(6.5, 3.5, 12, 18);
    p.setPen(pen(ink(), 1.2));
    const qreal step = box.height() / (g.inputs + 1);
    for (int i = 1; i <= g.inputs; ++i) {
        // Spreads the inputs evenly, then snaps each to a half unit, the middle of a pixel row at
        // 1:1 scale. Four inputs give a step of 3.6 and raw values 7.1, 10.7, 14.3 and 17.9, drawn
        // at 7.5, 10.5, 14.5 and 17.5.
        const qreal y = std::floor(box.top() + step * i) + 0.5;
        p.drawLine(QPointF(1.5, y), QPointF(box.left(), y));
    }
    // The inversion circle is 4 units wide, so the lead starts behind it at 22.5 instead of at the
    // box edge, 18.5.
    const qreal outStart = g.inverted ? box.right() + 4 : box.right();
    p.drawLine(QPointF(outStart, 12.5), QPointF(23.5, 12.5));
    p.setPen(pen(ink(), 1.4));
    p.setBrush(gateFill);
    p.drawRect(box);
    if (g.inverted)
        p.drawEllipse(QPointF(box.right() + 2, 12.5), 2, 2);
    // The shortened label area ends at y 14, just above the edge mark, which begins at 14.5.
    const QRectF labelRect = g.edge ? QRectF(box.left(), 4, box.width(), 10) : box;
    // Only a single character fits at size 11; labels of two characters drop to 8.
    text(p, labelRect, g.label, g.label.size() > 1 ? 8 : 11, ink(), true, Qt::AlignCenter, true);
    if (g.edge)
        edgeMark(p, QRectF(9, 14.5, 6, 4.5), accent(Family::Logic));
}

// A trapezoid switch: 'fanOut' routes one input to one of several outputs.
void selector(QPainter& p, bool fanOut)
{
    // One set of coordinates serves both directions: fanOut swaps the narrow and wide sides, and
    // the single line and the three lines change sides with them.
    const qreal narrow = fanOut ? 8 : 17, wide = fanOut ? 17 : 8;
    QPolygonF body{QPointF(narrow, 8.5), QPointF(wide, 3.5), QPointF(wide, 21.5), QPointF(narrow, 16.5)};
    p.setPen(pen(ink(), 1.2));
    const qreal many = fanOut ? 23 : 2, one = fanOut ? 2 : 23;
    p.drawLine(QPointF(one, 12.5), QPointF(narrow, 12.5));
    for (qreal y : {7.5, 12.5, 17.5})
        p.drawLine(QPointF(wide, y), QPointF(many, y));
    p.setPen(pen(ink(), 1.4));
    p.setBrush(gateFill);
    p.drawPolygon(body);
    // Both ends of the switch arm are inset by 1.5 to stay inside the body; the arm points at the
    // topmost of the three lines.
    const QPointF pivot(narrow + (fanOut ? 1.5 : -1.5), 12.5);
    const QPointF target(wide + (fanOut ? -1.5 : 1.5), 7.5);
    p.setPen(roundPen(accent(Family::Logic), 1.8));
    p.drawLine(pivot, target);
    dot(p, pivot, 1.4, accent(Family::Logic));
}

void counter(QPainter& p, bool up)
{
    p.setPen(pen(ink(), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 7.5, 14, 10));
    text(p, QRectF(2.5, 7.5, 14, 10), up ? QStringLiteral("12") : QStringLiteral("21"), 8, ink(), true, Qt::AlignCenter,
         true);
    // The direction shows twice, in the order of the digits and in the arrow. As y grows
    // downwards, the upward arrow ends at the smaller y.
    const QColor a = accent(Family::Logic);
    if (up)
        arrow(p, QPointF(20.5, 20.5), QPointF(20.5, 3.5), a, 2.2, 4);
    else
        arrow(p, QPointF(20.5, 4.5), QPointF(20.5, 21.5), a, 2.2, 4);
}

Catalogue mathIcons()
{
    const Family m = Family::Math;
    return {
        block("basicmath_plus.png", m,
              [](QPainter& p) {
                  operatorLine(p, QPointF(6, 12.5), QPointF(19, 12.5));
                  operatorLine(p, QPointF(12.5, 6), QPointF(12.5, 19));
              }),
        block("basicmath_minus.png", m, [](QPainter& p) { operatorLine(p, QPointF(6, 12.5), QPointF(19, 12.5)); }),
        block("basicmath_times.png", m,
              [](QPainter& p) {
                  operatorLine(p, QPointF(7.5, 7.5), QPointF(17.5, 17.5), Qt::RoundCap);
                  operatorLine(p, QPointF(17.5, 7.5), QPointF(7.5, 17.5), Qt::RoundCap);
              }),
        block("basicmath_devide.png", m,
              [](QPainter& p) {
                  // The dots lie 5.5 units above and below the bar; with radius 2 and half a
                  // stroke of 1.5, a gap of 2 remains.
                  operatorLine(p, QPointF(6, 12.5), QPointF(19, 12.5));
                  dot(p, QPointF(12.5, 7), 2, ink());
                  dot(p, QPointF(12.5, 18), 2, ink());
              }),
        block("basicmath_modulo.png", m,
              [](QPainter& p) {
                  text(p, QRectF(0, 0, 25, 25), QStringLiteral("mod"), 10, ink(), true, Qt::AlignCenter, true);
              }),
        block("basicmath_min.png", m, [](QPainter& p) { extremum(p, QStringLiteral("min"), false); }),
        block("basicmath_max.png", m, [](QPainter& p) { extremum(p, QStringLiteral("max"), true); }),
        block("abs.png", m,
              [](QPainter& p) {
                  p.setPen(pen(ink(), 2.0));
                  p.drawLine(QPointF(6, 5), QPointF(6, 20));
                  p.drawLine(QPointF(19, 5), QPointF(19, 20));
                  p.setPen(roundPen(accent(Family::Math), 2.2));
                  p.drawLine(QPointF(9, 8.5), QPointF(16, 16.5));
                  p.drawLine(QPointF(16, 8.5), QPointF(9, 16.5));
              }),
        block("compare_greater.png", m, [](QPainter& p) { comparison(p, true, false); }),
        block("compare_less.png", m, [](QPainter& p) { comparison(p, false, false); }),
        block("compare_greater_equal.png", m, [](QPainter& p) { comparison(p, true, true); }),
        block("compare_less_equal.png", m, [](QPainter& p) { comparison(p, false, true); }),
        block("compare_equal.png", m, [](QPainter& p) { equalSign(p, false); }),
        block("compare_not_equal.png", m, [](QPainter& p) { equalSign(p, true); }),
        block("transferfunction.png", m, transferCurve),
    };
}

Catalogue logicIcons()
{
    const Family l = Family::Logic;
    Catalogue c{
        block("and.png", l, andGate),
        block("or.png", l, [](QPainter& p) { orGate(p, false); }),
        block("xor.png", l, [](QPainter& p) { orGate(p, true); }),
        block("inv.png", l, notGate),
        block("multiplexer.png", l, [](QPainter& p) { selector(p, true); }),
        block("demultiplexer.png", l, [](QPainter& p) { selector(p, false); }),
        block("counter_up.png", l, [](QPainter& p) { counter(p, true); }),
        block("counter_down.png", l, [](QPainter& p) { counter(p, false); }),
    };
    const std::vector<std::pair<QString, BoxGate>> boxes{
        {"logo_and.png", {"&", 4, false, false}},
        {"logo_and_fl.png", {"&", 4, false, true}},
        {"logo_nand.png", {"&", 4, true, false}},
        {"logo_nand_fl.png", {"&", 4, true, true}},
        {"logo_or.png", {QStringLiteral("\u22651"), 4, false, false}},
        {"logo_nor.png", {QStringLiteral("\u22651"), 4, true, false}},
        {"logo_xor.png", {"=1", 2, false, false}},
        {"logo_rs.png", {"RS", 3, false, false}},
    };
    // The lambda holds its own copy of the gate. The table is gone once this function returns,
    // while the picture is drawn later, so capturing by reference would leave it dangling.
    for (const auto& [name, gate] : boxes)
        c.push_back(block(name, l, [gate](QPainter& p) { boxGate(p, gate); }));
    return c;
}

} // namespace

Catalogue mathLogicIcons()
{
    // Math pictures come before the gates, and main() writes them in that order.
    Catalogue c = mathIcons();
    Catalogue l = logicIcons();
    c.insert(c.end(), l.begin(), l.end());
    return c;
}

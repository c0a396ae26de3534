// Robot input/output, navigation and input-device blocks.
//
// Blocks bound to a numbered channel have a second, "blank" picture on which the program
// draws the channel number; its glyph keeps clear of the corner or edge that number uses.

#include "catalogues.h"

#include <QtMath>

using namespace paint;

namespace {

// Paints the pictures of the hardware blocks and pairs each painter with its file name in
// hardwareIcons(). Small helpers for terminals, waves, signal rows, motor bodies and routes are
// combined into whole glyphs, and painters with parameters are bound to their values by lambdas.
// No painter here saves or restores the state, so each sets the pen and brush it needs instead of
// relying on what a helper left behind. Later shapes cover earlier ones, which makes the order of
// calls part of the picture.
QColor hw()
{
    return accent(Family::Hardware);
}

// A hardware terminal: a ring that stands for the robot's connector.
void terminal(QPainter& p, QPointF c, bool filled)
{
    p.setPen(pen(ink(), 1.3));
    // flow() asks for a white ring at the source of an input and an accent-coloured one at the
    // target of an output, so the two differ by more than the arrow's direction.
    p.setBrush(filled ? hw() : QColor(Qt::white));
    p.drawEllipse(c, 2.4, 2.4);
}

// Signal direction between the robot and the program, on one row:
// an input comes from the terminal (o->), an output goes to it (->o).
void flow(QPainter& p, qreal y, qreal left, qreal right, bool input)
{
    // Ring centre and arrow end lie 3 units apart, about the ring's radius of 2.4 plus half its
    // 1.3 pen, so they just meet. With left 2.5 and right 22.5, an input has its ring at x 5 and
    // its arrow from 8 to 22.5; an output has its arrow from 2.5 to 17 and its ring at 20.
    if (input) {
        terminal(p, QPointF(left + 2.5, y), false);
        arrow(p, QPointF(left + 5.5, y), QPointF(right, y), ink(), 1.6, 3.4);
    } else {
        arrow(p, QPointF(left, y), QPointF(right - 5.5, y), ink(), 1.6, 3.4);
        terminal(p, QPointF(right - 2.5, y), true);
    }
}

enum class Wave { Square, Sine };

void wave(QPainter& p, Wave kind, const QRectF& r, const QColor& color)
{
    // Flat caps and mitred joins keep the corners of the square wave sharp; round ones would blur
    // them at this size.
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(kind == Wave::Square ? squareWave(r, 2) : sineWave(r, 1.5));
}

// Plain picture: wave above, flow row below.
void ioPlain(QPainter& p, Wave kind, bool input)
{
    wave(p, kind, QRectF(4.5, 4.5, 16, 7), hw());
    flow(p, 17.5, 2.5, 22.5, input);
}

// Blank picture: all in the upper half, the number goes centred along the bottom edge.
void ioBlank(QPainter& p, Wave kind, bool input)
{
    // The wave ends at y 7 and the rings of the row at 10.5 reach down to about 13.6, which leaves
    // the space below for the number.
    wave(p, kind, QRectF(5.5, 2.5, 14, 4.5), hw());
    flow(p, 10.5, 2.5, 22.5, input);
}

void relaySymbol(QPainter& p, qreal top, qreal height)
{
    // All heights derive from top and height, so one painter serves both relay pictures. With 4
    // and 17 the coil spans y 7.4 to 17.6 and the contact sits at 19; with 1.5 and 11 it spans 3.7
    // to 10.3 and the contact sits at 10.5.
    const QRectF coil(3.5, top + height * 0.2, 6, height * 0.6);
    p.setPen(pen(ink(), 1.3));
    p.setBrush(Qt::white);
    p.drawRect(coil);
    p.drawLine(coil.bottomLeft(), coil.topRight());
    // The contact: a fixed terminal and a lever that the coil pulls.
    const qreal base = top + height - 2;
    QPen dash = pen(ink(), 1.0);
    // Qt counts dash lengths in pen widths, so a wider pen would stretch the pattern too.
    dash.setDashPattern({1.5, 1.5});
    p.setPen(dash);
    p.drawLine(QPointF(coil.right(), top + height / 2), QPointF(17, top + height / 2));
    p.setPen(roundPen(hw(), 1.8));
    // The lever ends near the top, well away from the right-hand terminal, so the contact reads as
    // open. It is drawn before the terminals so that the left one covers its lower end.
    p.drawLine(QPointF(14.5, base), QPointF(20.5, top + 1.5));
    p.setPen(pen(ink(), 1.1));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(14.5, base), 1.6, 1.6);
    p.drawEllipse(QPointF(21, base), 1.6, 1.6);
}

void motorBody(QPainter& p, qreal left, qreal right)
{
    // The body is shifted by half a unit, so it ends at right + 0.5. Callers start the shaft
    // there: 16.5 for motor(), 12.5 for motorBlank().
    const QRectF body(left + 0.5, 6.5, right - left, 12);
    p.setPen(pen(ink(), 1.3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(body, 2, 2);
    p.setBrush(ink());
    p.drawRect(QRectF(body.left(), body.top(), 2.5, body.height()));
    // The dark bar takes the first 2.5 units, and the letter is centred in what remains.
    text(p, body.adjusted(2.5, 0, 0, 0), QStringLiteral("M"), 9, hw(), true);
}

void motor(QPainter& p)
{
    motorBody(p, 2, 16);
    p.setPen(pen(ink(), 2.0));
    p.drawLine(QPointF(16.5, 12.5), QPointF(22, 12.5));
    p.setPen(pen(ink(), 1.2));
    p.setBrush(hw());
    p.drawRect(QRectF(19.5, 8.5, 3, 8));
}

void motorBlank(QPainter& p)
{
    // A narrower body and a shaft that stops at x 15 without a wheel keep the right-hand side
    // free.
    motorBody(p, 1, 12);
    p.setPen(pen(ink(), 2.0));
    p.drawLine(QPointF(12.5, 12.5), QPointF(15, 12.5));
}

void distanceSensor(QPainter& p, QPointF origin, qreal reach, int arcs)
{
    // The origin is the middle of the sensor's front face: the housing extends 4 units to its
    // left, and the arcs are centred on it.
    p.setPen(pen(ink(), 1.0));
    p.setBrush(ink());
    p.drawRoundedRect(QRectF(origin.x() - 4, origin.y() - 4, 4, 8), 1, 1);
    p.setPen(roundPen(hw(), 1.4));
    p.setBrush(Qt::NoBrush);
    for (int i = 1; i <= arcs; ++i) {
        // Radii grow in equal steps up to reach: 12 with 3 arcs gives 4, 8 and 12. As reach is a
        // qreal, nothing is rounded.
        const qreal r = reach * i / arcs;
        // Qt takes angles in sixteenths of a degree, anticlockwise from three o'clock, so -40 with
        // a span of 80 is a fan centred on the rightward direction.
        p.drawArc(QRectF(origin.x() - r, origin.y() - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
    }
}

void distancePlain(QPainter& p)
{
    distanceSensor(p, QPointF(6, 12.5), 12, 3);
    // The wall the sensor measures against.
    p.setPen(pen(ink(), 1.6));
    p.drawLine(QPointF(21.5, 4), QPointF(21.5, 21));
    p.setPen(pen(softInk(), 1.0));
    // Five strokes, starting at y 5, 8.5, 12, 15.5 and 19, slant away from the wall on the side
    // the sensor does not face.
    for (qreal y = 5; y < 21; y += 3.5)
        p.drawLine(QPointF(22, y + 2.5), QPointF(24, y));
}

void bumper(QPainter& p)
{
    p.setPen(pen(ink(), 1.3));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12.5, 17), 8, 8);
    p.setPen(QPen(hw(), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The box is centred on (12.5, 17) like the body, with radius 9.5 against 8, so the bumper
    // keeps an even distance. From 35 degrees over 110 it is symmetric about the top.
    p.drawArc(QRectF(3, 7.5, 19, 19), 35 * 16, 110 * 16);
    p.setPen(roundPen(ink(), 1.3));
    p.drawLine(QPointF(12.5, 2), QPointF(12.5, 5));
    p.drawLine(QPointF(6.5, 3.5), QPointF(8, 6));
    p.drawLine(QPointF(18.5, 3.5), QPointF(17, 6));
}

void joystick(QPainter& p)
{
    p.setPen(pen(ink(), 1.2));
    p.setBrush(softInk());
    p.drawRoundedRect(QRectF(4.5, 17.5, 16, 5), 2, 2);
    p.setPen(roundPen(ink(), 2.2));
    p.drawLine(QPointF(12.5, 18), QPointF(16, 8));
    p.setPen(pen(ink(), 1.2));
    p.setBrush(hw());
    p.drawEllipse(QPointF(16.5, 6.5), 3.4, 3.4);
}

void battery(QPainter& p)
{
    p.setPen(pen(ink(), 1.4));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 7.5, 17, 10), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawRect(QRectF(20, 10, 2.5, 5));
    p.setBrush(hw());
    // Cells start at x 4.5, 9.5 and 14.5; the last ends at 18, inside the body's edge at 19.5.
    for (int i = 0; i < 3; ++i)
        p.drawRect(QRectF(4.5 + i * 5, 9.5, 3.5, 6));
}

void dpadArrow(QPainter& p, qreal angleDeg)
{
    const qreal a = qDegreesToRadians(angleDeg);
    // As y grows downwards, angles run clockwise on screen: 0 is right, 90 down, 180 left and 270
    // up.
    const QPointF dir(std::cos(a), std::sin(a));
    arrowHead(p, QPointF(12.5, 12.5) + dir * 10.5, angleDeg, ink(), 4.6);
}

void controlPanel(QPainter& p)
{
    for (int i = 0; i < 4; ++i)
        dpadArrow(p, i * 90.0);
    p.setPen(Qt::NoPen);
    p.setBrush(hw());
    p.drawRoundedRect(QRectF(9, 9, 7, 7), 1.5, 1.5);
}

void slider(QPainter& p)
{
    p.setPen(pen(softInk(), 1.0));
    // Ticks fall at 4.5, 8.5, 12.5, 16.5 and 20.5; the knob is centred on 15, off the middle of
    // the track, and is drawn last to cover the line.
    for (qreal x = 4.5; x <= 21; x += 4)
        p.drawLine(QPointF(x, 18), QPointF(x, 20.5));
    p.setPen(QPen(ink(), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 12.5), QPointF(21, 12.5));
    p.setPen(pen(ink(), 1.2));
    p.setBrush(hw());
    p.drawRoundedRect(QRectF(12.5, 6.5, 5, 12), 1.5, 1.5);
}

void northStar(QPainter& p)
{
    const QPointF c(12.5, 13.5);
    QPolygonF star;
    for (int i = 0; i < 8; ++i) {
        // Starting at -90 puts point 0 at the top, and the rest follow clockwise. Even indices are
        // tips at radius 9.5 (0 north, 2 east, 4 south, 6 west), odd ones the notches at radius 3.
        const qreal a = qDegreesToRadians(-90.0 + i * 45.0);
        const qreal r = i % 2 == 0 ? 9.5 : 3.0;
        star << c + QPointF(std::cos(a), std::sin(a)) * r;
    }
    p.setPen(pen(ink(), 1.1));
    p.setBrush(Qt::white);
    p.drawPolygon(star);
    // The north and south points are filled: the reading has a direction.
    p.setPen(Qt::NoPen);
    p.setBrush(hw());
    // Each filled part is a tip, its two neighbouring notches and the centre. The neighbours of
    // tip 0 are 7 and 1, as the ring of points wraps around. Changing the point count or start
    // angle breaks these indices.
    p.drawPolygon(QPolygonF{star[7], star[0], star[1], c});
    p.setBrush(ink());
    p.drawPolygon(QPolygonF{star[3], star[4], star[5], c});
}

void mapView(QPainter& p)
{
    p.setPen(pen(ink(), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 2.5, 20, 20));
    p.setPen(pen(mix(softInk(), Qt::white, 0.4), 1.0));
    // Gives 7.5, 12.5 and 17.5; the bound of 22 keeps the next value, 22.5, from drawing over the
    // frame.
    for (qreal v = 7.5; v < 22; v += 5) {
        p.drawLine(QPointF(v, 3), QPointF(v, 22));
        p.drawLine(QPointF(3, v), QPointF(22, v));
    }
    robotTopView(p, QPointF(14, 12), 5.5, Qt::white, hw(), -60);
}

// A route over the floor, dotted.
void route(QPainter& p, QPointF from, QPointF c1, QPointF c2, QPointF to, const QColor& color)
{
    QPainterPath path(from);
    path.cubicTo(c1, c2, to);
    QPen dash = roundPen(color, 1.4);
    // In pen widths: at 1.4 the dashes are about 1.7 units long and the gaps about 2.2.
    dash.setDashPattern({1.2, 1.6});
    p.setPen(dash);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void pathDriver(QPainter& p)
{
    route(p, QPointF(7, 18), QPointF(14, 20), QPointF(10, 8), QPointF(17.5, 9), softInk());
    // Target flag.
    p.setPen(pen(ink(), 1.3));
    p.drawLine(QPointF(18.5, 2.5), QPointF(18.5, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(hw());
    p.drawPolygon(QPolygonF{QPointF(19, 2.5), QPointF(23.5, 4.5), QPointF(19, 6.5)});
    // Drawn last so that the robot covers the start of the route at (7, 18).
    robotTopView(p, QPointF(6.5, 18), 4.5, Qt::white, ink(), -10);
}

void powerOutput(QPainter& p)
{
    QPolygonF bolt{QPointF(11, 2.5),  QPointF(5, 13),      QPointF(9.5, 13),  QPointF(7.5, 22.5),
                   QPointF(15, 10.5), QPointF(10.5, 10.5), QPointF(13.5, 2.5)};
    p.setPen(pen(ink(), 1.1));
    p.setBrush(QColor(250, 200, 40));
    p.drawPolygon(bolt);
    arrow(p, QPointF(13, 17.5), QPointF(19.5, 17.5), ink(), 1.6, 3.2);
    // The ring reaches left to about x 18.5, so it must follow the arrow, whose end at 19.5 it
    // covers.
    terminal(p, QPointF(21.5, 17.5), true);
}

void gripper(QPainter& p)
{
    p.setPen(pen(ink(), 2.0));
    p.drawLine(QPointF(12.5, 2), QPointF(12.5, 7));
    p.setPen(QPen(ink(), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    // An open polyline: the missing side between the two lower ends is the mouth of the gripper.
    p.drawPolyline(QPolygonF{QPointF(6.5, 20), QPointF(4.5, 13), QPointF(4.5, 8), QPointF(20.5, 8), QPointF(20.5, 13),
                             QPointF(18.5, 20)});
    p.setPen(pen(ink(), 1.1));
    p.setBrush(hw());
    p.drawEllipse(QPointF(12.5, 16), 4, 4);
}

void encoder(QPainter& p)
{
    const QPointF c(11, 12.5);
    p.setPen(pen(ink(), 1.2));
    p.setBrush(Qt::white);
    p.drawEllipse(c, 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    // Eight wedges of 22 degrees at 45 degree steps make marks and gaps almost equal. The white
    // disc drawn next hides their inner part, leaving marks between radius 5.5 and 8.5.
    for (int i = 0; i < 8; ++i)
        p.drawPie(QRectF(c.x() - 8.5, c.y() - 8.5, 17, 17), i * 45 * 16, 22 * 16);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 5.5, 5.5);
    p.setBrush(hw());
    p.drawEllipse(c, 2, 2);
    // The fork light barrier that reads the slots.
    p.setBrush(hw());
    p.drawRect(QRectF(18, 4, 5, 4));
    p.drawRect(QRectF(18, 17, 5, 4));
}

void odometry(QPainter& p)
{
    p.setPen(pen(softInk(), 1.0));
    p.drawLine(QPointF(3.5, 3), QPointF(3.5, 22));
    p.drawLine(QPointF(3, 21.5), QPointF(22, 21.5));
    // The route ends close to the robot's centre and has to come before it, so that the robot
    // covers the end.
    route(p, QPointF(5, 20), QPointF(12, 20), QPointF(9, 10), QPointF(15, 9), hw());
    robotTopView(p, QPointF(17.5, 8.5), 5, Qt::white, ink(), -20);
}

void omnidrive(QPainter& p)
{
    robotTopView(p, QPointF(12.5, 13), 9, Qt::white, ink(), -90);
    p.setPen(Qt::NoPen);
    p.setBrush(hw());
    p.drawEllipse(QPointF(12.5, 13), 2, 2);
}

} // namespace

// File names must be unique across the catalogues of all groups, since main() stops at the first
// repeat.
Catalogue hardwareIcons()
{
    const Family h = Family::Hardware;
    return {
        block("motor.png", h, motor),
        block("motor_empty.png", h, motorBlank),
        block("omnidrive.png", h, omnidrive),
        block("distance_empty.png", h, distancePlain),
        block("distance.png", h, [](QPainter& p) { distanceSensor(p, QPointF(6, 8), 10, 3); }),
        block("bumper.png", h, bumper),
        block("joystick.png", h, joystick),
        block("digitalinput.png", h, [](QPainter& p) { ioPlain(p, Wave::Square, true); }),
        block("digitalinput_empty.png", h, [](QPainter& p) { ioBlank(p, Wave::Square, true); }),
        block("digitaloutput.png", h, [](QPainter& p) { ioPlain(p, Wave::Square, false); }),
        block("digitaloutput_empty.png", h, [](QPainter& p) { ioBlank(p, Wave::Square, false); }),
        block("adc.png", h, [](QPainter& p) { ioPlain(p, Wave::Sine, true); }),
        block("adc_empty.png", h, [](QPainter& p) { ioBlank(p, Wave::Sine, true); }),
        block("relay.png", h, [](QPainter& p) { relaySymbol(p, 4, 17); }),
        block("relay_empty.png", h, [](QPainter& p) { relaySymbol(p, 1.5, 11); }),
        block("battery.png", h, battery),
        block("controlpanel.png", h, controlPanel),
        block("slider.png", h, slider),
        block("nstar.png", h, northStar),
        block("positionview.png", h, mapView),
        block("pathdriver.png", h, pathDriver),
        block("poweroutput.png", h, powerOutput),
        block("gripper.png", h, gripper),
        block("encoderinput.png", h, encoder),
        block("odometry.png", h, odometry),
    };
}

// Pictures of the application around the blocks: menu actions, the tab close button, the
// options caption, the rotate cursor, the demo overlay's Shift key, dialog buttons and the
// OPC status indicator.

#include "catalogues.h"

#include <QLinearGradient>
#include <QtMath>

using namespace paint;

namespace {

const QColor uiBlue(37, 120, 190);
const QColor folderBack(214, 160, 40), folderFront(246, 200, 80);
const QColor paper(255, 255, 255), paperLine(170, 180, 192);
const QColor alarm(205, 48, 38);

// The action drawings use fixed coordinates for a square of 20, so another value would resize the
// canvas but not the drawings. historyArrow and chevrons also mirror across this width.
constexpr int kAction = 20; // menu and toolbar actions

Picture action(const QString& name, std::function<void(QPainter&)> draw)
{
    return {name, QSize(kAction, kAction), std::move(draw)};
}

// Draws a sheet with its top right corner folded. It is filled with white, so a later sheet covers
// what lies below it, and it leaves its own pen and brush set, so callers set theirs again
// afterwards.
void page(QPainter& p, const QRectF& r, bool lines = true)
{
    const qreal fold = 4;
    QPolygonF outline{r.topLeft(), QPointF(r.right() - fold, r.top()), QPointF(r.right(), r.top() + fold),
                      r.bottomRight(), r.bottomLeft()};
    p.setPen(pen(ink(), 1.0));
    p.setBrush(paper);
    p.drawPolygon(outline);
    // Draws the two inner sides of the fold; the slanted side is already part of the outline.
    p.drawPolyline(QPolygonF{QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold),
                             QPointF(r.right(), r.top() + fold)});
    if (!lines)
        return;
    p.setPen(pen(paperLine, 1.0));
    // Starts below the fold and stops short of the lower edge. A sheet from 1.5 to 14.5 gets lines
    // at 8, 10.5 and 13.
    for (qreal y = r.top() + 6.5; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

// Painted from back to front: rear panel, sheet, front panel. The front panel has to come last
// because it hides the lower part of the sheet.
void folderOpen(QPainter& p)
{
    p.setPen(pen(ink(), 1.0));
    p.setBrush(folderBack);
    p.drawPolygon(QPolygonF{QPointF(1.5, 4.5), QPointF(7, 4.5), QPointF(8.5, 6.5), QPointF(16.5, 6.5),
                            QPointF(16.5, 16.5), QPointF(1.5, 16.5)});
    page(p, QRectF(4.5, 2.5, 10, 10), false);
    p.setPen(pen(ink(), 1.0));
    p.setBrush(folderFront);
    p.drawPolygon(QPolygonF{QPointF(4.5, 9.5), QPointF(19.5, 9.5), QPointF(16.5, 16.5), QPointF(1.5, 16.5)});
}

void floppy(QPainter& p)
{
    // Outlines lie on half coordinates, where a line one pixel wide fills whole pixels instead of
    // blurring across two.
    p.setPen(pen(ink(), 1.0));
    p.setBrush(uiBlue);
    p.drawPolygon(
        QPolygonF{QPointF(2.5, 2.5), QPointF(15.5, 2.5), QPointF(17.5, 4.5), QPointF(17.5, 17.5), QPointF(2.5, 17.5)});
    p.setBrush(QColor(215, 222, 230));
    p.drawRect(QRectF(5.5, 2.5, 9, 5));
    // Without an outline the slot keeps its exact size of 2 by 3.
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawRect(QRectF(11, 3.5, 2, 3));
    p.setPen(pen(ink(), 1.0));
    p.setBrush(paper);
    p.drawRect(QRectF(4.5, 10.5, 11, 7));
    p.setPen(pen(paperLine, 1.0));
    p.drawLine(QPointF(6, 13), QPointF(14, 13));
    p.drawLine(QPointF(6, 15.5), QPointF(14, 15.5));
}

void closeBadge(QPainter& p, QPointF c, qreal r)
{
    p.setPen(pen(Qt::white, 1.0));
    p.setBrush(alarm);
    p.drawEllipse(c, r, r);
    p.setPen(roundPen(Qt::white, 1.6));
    // Half the extent of the cross. For r = 4.5 it is about 2.0, so the arms reach 2.9 from the
    // centre and stay inside the disc.
    const qreal d = r * 0.45;
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.drawLine(c + QPointF(d, -d), c + QPointF(-d, d));
}

void closeAll(QPainter& p)
{
    page(p, QRectF(5.5, 1.5, 11, 13));
    page(p, QRectF(2.5, 4.5, 11, 13));
    // Drawn last so that it lies on both sheets. It reaches 14.5 + 4.5 = 19 and so just fits the
    // canvas of 20.
    closeBadge(p, QPointF(14.5, 14.5), 4.5);
}

void scissors(QPainter& p)
{
    p.setPen(roundPen(ink(), 1.8));
    p.drawLine(QPointF(7, 12.5), QPointF(14.5, 1.5));
    p.drawLine(QPointF(13, 12.5), QPointF(5.5, 1.5));
    p.setPen(pen(ink(), 1.0));
    p.setBrush(alarm);
    for (qreal x : {5.5, 14.5}) {
        p.drawEllipse(QPointF(x, 15.5), 3.3, 3.3);
    }
    // White discs over the red ones leave rings, the finger holes.
    p.setBrush(paper);
    p.drawEllipse(QPointF(5.5, 15.5), 1.5, 1.5);
    p.drawEllipse(QPointF(14.5, 15.5), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    // The blades cross at about (10, 8.1), and this disc covers the crossing.
    p.drawEllipse(QPointF(10, 8.5), 1.2, 1.2);
}

void copyPages(QPainter& p)
{
    page(p, QRectF(2.5, 1.5, 10, 13));
    page(p, QRectF(7.5, 5.5, 10, 13));
}

void clipboard(QPainter& p)
{
    p.setPen(pen(ink(), 1.0));
    p.setBrush(QColor(176, 124, 70));
    p.drawRoundedRect(QRectF(2.5, 3.5, 13, 15), 1.5, 1.5);
    page(p, QRectF(7.5, 6.5, 10, 12));
    // The sheet changed pen and brush, so both are set again for the clip, which lies on the upper
    // edge of the board.
    p.setPen(pen(ink(), 1.0));
    p.setBrush(QColor(190, 198, 208));
    p.drawRoundedRect(QRectF(5.5, 1.5, 7, 4), 1, 1);
}

// A hooked arrow: undo turns back to the left, redo goes on to the right.
void historyArrow(QPainter& p, bool undo)
{
    p.save();
    if (!undo) {
        // Together these two calls map x to 20 - x, so the arrow tip at 1.5 moves to 18.5. The
        // shift has to come before the mirroring, or the picture would land outside the canvas.
        p.translate(kAction, 0);
        p.scale(-1, 1);
    }
    QPainterPath hook(QPointF(5, 8));
    hook.lineTo(11, 8);
    // Both control points are at x = 19, but the curve itself only reaches x = 17, halfway along.
    hook.cubicTo(QPointF(19, 8), QPointF(19, 17), QPointF(11, 17));
    hook.lineTo(8, 17);
    p.setPen(QPen(uiBlue, 2.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    arrowHead(p, QPointF(1.5, 8), 180, uiBlue, 5);
    p.restore();
}

// ----- tab close button ----------------------------------------------------------------------

enum class CloseLook { Normal, Hover, Pressed };

void closeButton(QPainter& p, CloseLook look)
{
    // Pressing moves the cross by half a pixel while the plate stays where it is.
    const qreal shift = look == CloseLook::Pressed ? 0.5 : 0.0;
    QColor cross = softInk().darker(130);
    // The normal look has no plate, just the darker cross; on the red plate the cross turns white.
    if (look != CloseLook::Normal) {
        p.setPen(Qt::NoPen);
        p.setBrush(look == CloseLook::Hover ? alarm : alarm.darker(135));
        p.drawRoundedRect(QRectF(1, 1, 14, 14), 3, 3);
        cross = Qt::white;
    }
    p.setPen(roundPen(cross, 2.0));
    p.drawLine(QPointF(5 + shift, 5 + shift), QPointF(11 + shift, 11 + shift));
    p.drawLine(QPointF(11 + shift, 5 + shift), QPointF(5 + shift, 11 + shift));
}

// ----- options caption, cursor, Shift key ------------------------------------------------------

void optionsCaption(QPainter& p)
{
    // Scaled freely to the caption bar; the caption is written over it in black.
    QLinearGradient g(0, 0, 300, 0);
    g.setColorAt(0, QColor(188, 206, 228));
    g.setColorAt(1, QColor(242, 246, 251));
    p.fillRect(QRectF(0, 0, 300, 20), g);
    // The stripe and the bottom line are painted over the gradient, so they must come after it.
    p.fillRect(QRectF(0, 0, 4, 20), uiBlue);
    p.fillRect(QRectF(0, 19, 300, 1), QColor(150, 166, 188));
}

void rotateCursor(QPainter& p)
{
    const QPointF c(16, 16);
    const QRectF circle(c.x() - 9, c.y() - 9, 18, 18);
    // Degrees run counterclockwise from three o'clock. The arc goes from 120 to 420, which is 60
    // again, and leaves a gap of 60 degrees at the top for the arrow head.
    const qreal startDeg = 120, spanDeg = 300;
    const auto tipAt = [&](qreal deg) {
        const qreal a = qDegreesToRadians(deg);
        // The sine is negated because y grows downward on the canvas while the arc's angles run
        // counterclockwise.
        return c + QPointF(std::cos(a), -std::sin(a)) * 9;
    };
    // White halo first, so the cursor reads on dark and light ground.
    for (const auto& [color, width, head] :
         {std::tuple{QColor(Qt::white), 5.0, 7.0}, std::tuple{QColor(Qt::black), 2.0, 5.0}}) {
        p.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // drawArc counts in sixteenths of a degree, so the start is 1920 and the span 4800.
        p.drawArc(circle, int(startDeg * 16), int(spanDeg * 16));
        const qreal end = startDeg + spanDeg;
        // Direction of travel at the end of the arc, as a painter angle that grows clockwise. At
        // 60 degrees the step is (-0.87, -0.5), which gives -150 degrees, up and to the left.
        const qreal tangent =
            qRadiansToDegrees(std::atan2(-std::cos(qDegreesToRadians(end)), -std::sin(qDegreesToRadians(end))));
        // The tip lies 14 degrees past the end of the arc, so the head extends the line instead of
        // covering its end.
        arrowHead(p, tipAt(end + 14), tangent, color, head);
    }
    p.setPen(pen(Qt::white, 1.0));
    p.setBrush(Qt::black);
    p.drawEllipse(c, 2, 2);
}

void shiftKey(QPainter& p)
{
    // Without smoothing the frame stays sharp. It is switched on again for the slanted sides of
    // the arrow.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(QRect(0, 0, 30, 30), Qt::white);
    p.setPen(Qt::black);
    // A one pixel pen adds a pixel to the rectangle's size, so 29 by 29 covers the canvas of 30
    // exactly.
    p.drawRect(QRect(0, 0, 29, 29));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(Qt::black, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF{QPointF(15, 5.5), QPointF(24, 14.5), QPointF(19, 14.5), QPointF(19, 23.5),
                            QPointF(11, 23.5), QPointF(11, 14.5), QPointF(6, 14.5)});
}

// ----- small dialog buttons ------------------------------------------------------------------

void marchingAnts(QPainter& p, const std::function<void(QPainter&)>& shape)
{
    // The shape is drawn twice: first filled, with a solid white outline, then as dark dashes, so
    // that white shows in the gaps. It must leave pen and brush alone, since they are set here for
    // each pass.
    p.setBrush(QColor(37, 120, 190, 50));
    p.setPen(pen(Qt::white, 1.0));
    shape(p);
    QPen dash = pen(ink(), 1.0);
    // Dash lengths count in pen widths, so here two pixels on and two off.
    dash.setDashPattern({2, 2});
    p.setPen(dash);
    // Without this the second pass would lay the translucent blue on again and darken it.
    p.setBrush(Qt::NoBrush);
    shape(p);
}

void chevrons(QPainter& p, bool right)
{
    p.save();
    if (!right) {
        // Mirrors x to 20 - x as in historyArrow, so the tips at 9.5 and 16 move to 10.5 and 4.
        p.translate(kAction, 0);
        p.scale(-1, 1);
    }
    p.setPen(QPen(ink(), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (qreal x : {4.0, 10.5})
        p.drawPolyline(QPolygonF{QPointF(x, 4.5), QPointF(x + 5.5, 10), QPointF(x, 15.5)});
    p.restore();
}

void edge(QPainter& p, bool rising)
{
    // y grows downward, so the low level has the larger value.
    const qreal low = 16.5, high = 3.5;
    p.setPen(QPen(ink(), 1.6, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{QPointF(1.5, rising ? low : high), QPointF(10.5, rising ? low : high),
                             QPointF(10.5, rising ? high : low), QPointF(18.5, rising ? high : low)});
    // Sits on the vertical flank at x = 10.5. A painter angle of -90 points up for the rising
    // edge, 90 down for the falling one.
    arrowHead(p, QPointF(10.5, rising ? 7 : 13), rising ? -90 : 90, alarm, 4);
}

// ----- control panel -------------------------------------------------------------------------

constexpr int kPad = 24;

void blockArrow(QPainter& p, qreal angleDeg)
{
    p.save();
    // Moves the origin to the centre first, so that the rotation turns the arrow on the spot. No
    // corner is farther than 9 from the origin, so it fits into the 24 pixel canvas at any angle.
    p.translate(kPad / 2.0, kPad / 2.0);
    p.rotate(angleDeg);
    const QPolygonF shape{QPointF(-8, -2.8), QPointF(1, -2.8), QPointF(1, -7.5), QPointF(9, 0),
                          QPointF(1, 7.5),   QPointF(1, 2.8),  QPointF(-8, 2.8)};
    p.setPen(QPen(ink(), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(uiBlue);
    p.drawPolygon(shape);
    p.restore();
}

void turnArrow(QPainter& p, bool clockwise)
{
    p.save();
    if (!clockwise) {
        p.translate(kPad, 0);
        p.scale(-1, 1);
    }
    const QPointF c(12, 13);
    p.setPen(QPen(uiBlue, 3.2, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Runs counterclockwise from -40 to 210 degrees, over the top, and leaves the gap at the
    // bottom.
    p.drawArc(QRectF(c.x() - 7.5, c.y() - 7.5, 15, 15), -40 * 16, 250 * 16);
    // The arc ends at -40 degrees on the right; the head continues clockwise (downward left).
    const qreal end = qDegreesToRadians(-40.0);
    // The end of the arc on the canvas, about (17.7, 17.8). The offset below puts the arrow's tip
    // at about (15.2, 21).
    const QPointF tip = c + QPointF(std::cos(end), -std::sin(end)) * 7.5;
    arrowHead(p, tip + QPointF(-2.5, 3.2), 130, uiBlue, 6);
    // A small robot in the middle: it is the robot that turns.
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawEllipse(c, 2.5, 2.5);
    p.restore();
}

void stopSign(QPainter& p)
{
    QPolygonF octagon;
    for (int i = 0; i < 8; ++i) {
        // The offset of 22.5 degrees, half a corner step, turns flat sides to the top, bottom,
        // left and right.
        const qreal a = qDegreesToRadians(22.5 + 45.0 * i);
        octagon << QPointF(12, 12) + QPointF(std::cos(a), std::sin(a)) * 10.5;
    }
    p.setPen(pen(alarm.darker(140), 1.0));
    p.setBrush(alarm);
    p.drawPolygon(octagon);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 10, 12, 4));
}

// blockArrow points right at angle 0 and turns clockwise, so up is -90 and the diagonals lie at
// odd multiples of 45.
Catalogue controlPanelButtons()
{
    // Compass names of the panel; forward (x) is up on the screen.
    const std::pair<const char*, qreal> directions[] = {{"n.png", -90},  {"s.png", 90},    {"w.png", 180},
                                                        {"o.png", 0},    {"nw.png", -135}, {"no.png", -45},
                                                        {"sw.png", 135}, {"so.png", 45}};
    Catalogue c;
    // The angle is captured by value because the drawing function outlives both the loop and the
    // local table.
    for (const auto& [name, angle] : directions)
        c.push_back({name, QSize(kPad, kPad), [angle](QPainter& p) { blockArrow(p, angle); }});
    c.push_back({"cl.png", QSize(kPad, kPad), [](QPainter& p) { turnArrow(p, true); }});
    c.push_back({"ccl.png", QSize(kPad, kPad), [](QPainter& p) { turnArrow(p, false); }});
    c.push_back({"controlpanelstop.png", QSize(kPad, kPad), stopSign});
    return c;
}

// ----- OPC status indicator ------------------------------------------------------------------

void opcStatus(QPainter& p, bool online)
{
    // Both states share the same geometry and differ just in their colours, so switching between
    // them moves nothing.
    const QColor fill = online ? QColor(39, 160, 80) : QColor(160, 168, 178);
    p.setPen(pen(fill.darker(130), 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 1.5, 35, 13), 6.5, 6.5);
    p.setPen(Qt::NoPen);
    p.setBrush(online ? QColor(190, 255, 200) : QColor(110, 118, 128));
    p.drawEllipse(QPointF(7, 8), 2.5, 2.5);
    // The text box starts at 11, to the right of the lamp, which ends at 9.5.
    text(p, QRectF(11, 1.5, 23, 13), QStringLiteral("OPC"), 9, Qt::white, true);
}

} // namespace

// Nothing is painted here: each entry pairs a file name and a canvas size with a function that
// paints when it is called. A drawing's coordinates have to match the size given beside it.
Catalogue appIcons()
{
    Catalogue c{
        action("fileopen.png", folderOpen),
        action("filesave.png", floppy),
        action("fileclose.png", closeAll),
        action("editcut.png", scissors),
        action("editcopy.png", copyPages),
        action("editpaste.png", clipboard),
        action("editundo.png", [](QPainter& p) { historyArrow(p, true); }),
        action("editredo.png", [](QPainter& p) { historyArrow(p, false); }),
        {"close.png", QSize(16, 16), [](QPainter& p) { closeButton(p, CloseLook::Normal); }},
        {"closemouseover.png", QSize(16, 16), [](QPainter& p) { closeButton(p, CloseLook::Hover); }},
        {"closeclick.png", QSize(16, 16), [](QPainter& p) { closeButton(p, CloseLook::Pressed); }},
        {"optionscontentcaption.png", QSize(300, 20), optionsCaption},
        {"rotate.png", QSize(32, 32), rotateCursor},
        {"shiftkey.png", QSize(30, 30), shiftKey},
        action("selection_rect.png",
               [](QPainter& p) { marchingAnts(p, [](QPainter& q) { q.drawRect(QRectF(3.5, 5.5, 13, 9)); }); }),
        action("selection_circle.png",
               [](QPainter& p) { marchingAnts(p, [](QPainter& q) { q.drawEllipse(QPointF(10, 10), 7, 7); }); }),
        action("extension_big_right.png", [](QPainter& p) { chevrons(p, true); }),
        action("extension_big_left.png", [](QPainter& p) { chevrons(p, false); }),
        action("scope_risingedge.png", [](QPainter& p) { edge(p, true); }),
        action("scope_fallingedge.png", [](QPainter& p) { edge(p, false); }),
        {"opc_online.png", QSize(36, 16), [](QPainter& p) { opcStatus(p, true); }},
        {"opc_offline.png", QSize(36, 16), [](QPainter& p) { opcStatus(p, false); }},
    };
    // The panel buttons have their own canvas of 24 and are appended after the other pictures.
    Catalogue pad = controlPanelButtons();
    c.insert(c.end(), pad.begin(), pad.end());
    return c;
}

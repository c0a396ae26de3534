// Toolbar pictures: the two program kinds, the run buttons (each picture is the whole
// 29 x 24 button, drawn unscaled without a frame of the style), the connection state and
// the maker's logo.

#include "catalogues.h"

#include <QLinearGradient>
#include <QtMath>

using namespace paint;

namespace {

// Tab colours of the two program kinds, so that the toolbar, menus and tabs agree.
const QColor blockProgramPaper(255, 251, 233), flowProgramPaper(194, 233, 234);
// The same blue as the idle connector background in sloticons.cpp; change both together.
const QColor slotBlue(0, 147, 221);

// Leaves its pen and brush set on the painter, so the callers choose their own before drawing on
// the sheet.
void sheet(QPainter& p, const QColor& fill)
{
    p.setPen(pen(ink(), 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(0.5, 1.5, 19, 17), 2, 2);
}

void blockProgram(QPainter& p)
{
    sheet(p, blockProgramPaper);
    p.setPen(pen(ink(), 1.0));
    // The wire goes first, running between the centres of the two connectors. These are drawn last
    // and cover its ends, and each straddles the edge of its block.
    p.drawPolyline(QPolygonF{QPointF(9, 6.5), QPointF(10.5, 6.5), QPointF(10.5, 13.5), QPointF(12, 13.5)});
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 3.5, 5, 6));
    p.drawRect(QRectF(12.5, 10.5, 5, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(slotBlue);
    p.drawRect(QRectF(8, 5.5, 2, 2));
    p.drawRect(QRectF(11, 12.5, 2, 2));
}

void flowProgram(QPainter& p)
{
    sheet(p, flowProgramPaper);
    p.setPen(Qt::NoPen);
    p.setBrush(accent(Family::Sequence));
    p.drawEllipse(QPointF(5, 6), 2.5, 2.5);
    // The flow reads clockwise: start disc, upper box, lower box, end bar. arrow() restores the
    // painter, so the missing pen from the disc is still in force and the box has to set its own.
    arrow(p, QPointF(7.5, 6), QPointF(11.5, 6), ink(), 1.0, 2.4);
    p.setPen(pen(ink(), 1.0));
    p.setBrush(Qt::white);
    // Drawn after the arrow whose tip touches its left edge, so the outline stays unbroken.
    p.drawRect(QRectF(11.5, 3.5, 6, 5));
    arrow(p, QPointF(14.5, 9), QPointF(14.5, 12), ink(), 1.0, 2.4);
    p.setPen(pen(ink(), 1.0));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(11.5, 12.5, 6, 4.5));
    arrow(p, QPointF(11, 14.5), QPointF(6.5, 14.5), ink(), 1.0, 2.4);
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawRect(QRectF(3.5, 11.5, 2, 6));
}

// ----- run buttons ---------------------------------------------------------------------------

enum class Look { Pressed, NotPressed, Disabled, PressedActive, NotPressedActive };
enum class Run { Start, Pause, Stop };

const QSize kRunButton(29, 24);
const QColor hoverRim(60, 135, 215);

void buttonFace(QPainter& p, Look look)
{
    // The five looks reduce to two flags; Disabled sets neither and is tested separately.
    const bool pressed = look == Look::Pressed || look == Look::PressedActive;
    const bool hover = look == Look::PressedActive || look == Look::NotPressedActive;
    const QRectF r(0.5, 0.5, kRunButton.width() - 1, kRunButton.height() - 1);
    QLinearGradient g(0, 0, 0, kRunButton.height());
    if (look == Look::Disabled) {
        g.setColorAt(0, QColor(240, 241, 243));
        g.setColorAt(1, QColor(232, 234, 237));
    } else if (pressed) {
        // Dark above and light below, the reverse of the raised face, makes the button look pushed
        // in.
        g.setColorAt(0, QColor(172, 186, 204));
        g.setColorAt(1, QColor(212, 220, 231));
    } else {
        g.setColorAt(0, hover ? QColor(255, 255, 255) : QColor(252, 253, 254));
        g.setColorAt(1, hover ? QColor(220, 233, 248) : QColor(218, 224, 232));
    }
    // Later choices override earlier ones: hovering wins over pressed, so PressedActive gets the
    // blue rim. Disabled never counts as hovering and keeps its pale one.
    QColor rim = pressed ? QColor(108, 120, 138) : QColor(150, 160, 176);
    if (look == Look::Disabled)
        rim = QColor(196, 200, 207);
    if (hover)
        rim = hoverRim;
    p.setPen(pen(rim, 1.0));
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    if (pressed) { // inner shadow along the top: the button is sunk in
        p.setPen(pen(QColor(0, 0, 0, 50), 1.0));
        // Both lines lie on the first pixel inside the rim and stop short of the image edges by 3
        // pixels, which leaves the rounded corners clear.
        p.drawLine(QPointF(3, 1.5), QPointF(26, 1.5));
        p.drawLine(QPointF(1.5, 3), QPointF(1.5, 21));
    }
}

QColor runColor(Run run)
{
    switch (run) {
    case Run::Start:
        return QColor(39, 160, 80);
    case Run::Pause:
        return QColor(230, 150, 20);
    case Run::Stop:
        return QColor(205, 48, 38);
    }
    return ink();
}

void runSymbol(QPainter& p, Run run, Look look)
{
    const bool pressed = look == Look::Pressed || look == Look::PressedActive;
    // A pressed symbol moves half a pixel right and down, so that it sinks together with the face.
    const QPointF c(14.5 + (pressed ? 0.5 : 0), 12 + (pressed ? 0.5 : 0));
    const QColor fill = look == Look::Disabled ? QColor(184, 189, 197) : runColor(run);
    // The outline is the fill at 1 / 1.4 of its brightness. A disabled symbol uses one grey for
    // both, whichever run it stands for, and so looks flat.
    p.setPen(pen(look == Look::Disabled ? fill : fill.darker(140), 1.0));
    p.setBrush(fill);
    switch (run) {
    case Run::Start:
        // The triangle reaches further right than left because its area is concentrated near the
        // flat side; equal reach would look shifted to the left.
        p.drawPolygon(QPolygonF{c + QPointF(-4.5, -7), c + QPointF(6.5, 0), c + QPointF(-4.5, 7)});
        break;
    case Run::Pause:
        p.drawRect(QRectF(c + QPointF(-5.5, -6.5), QSizeF(4, 13)));
        p.drawRect(QRectF(c + QPointF(1.5, -6.5), QSizeF(4, 13)));
        break;
    case Run::Stop:
        p.drawRoundedRect(QRectF(c + QPointF(-6, -6), QSizeF(12, 12)), 1.5, 1.5);
        break;
    }
}

Catalogue runButtons()
{
    // A file name is prefix plus suffix, for example pause_not_pressed.png. Three runs and five
    // looks give 15 pictures.
    const std::pair<const char*, Run> runs[] = {{"start_", Run::Start}, {"pause_", Run::Pause}, {"stop_", Run::Stop}};
    const std::pair<const char*, Look> looks[] = {{"pressed.png", Look::Pressed},
                                                  {"not_pressed.png", Look::NotPressed},
                                                  {"disabled.png", Look::Disabled},
                                                  {"pressed_active.png", Look::PressedActive},
                                                  {"not_pressed_active.png", Look::NotPressedActive}};
    Catalogue c;
    // The painters copy run and look, because these arrays are gone by the time a picture is
    // drawn.
    for (const auto& [prefix, run] : runs)
        for (const auto& [suffix, look] : looks)
            c.push_back({QString::fromLatin1(prefix) + QLatin1String(suffix), kRunButton, [run, look](QPainter& p) {
                             // The face fills the whole button, so it has to come before the
                             // symbol.
                             buttonFace(p, look);
                             runSymbol(p, run, look);
                         }});
    return c;
}

// ----- connection state ----------------------------------------------------------------------

constexpr int kWifi = 24;
const QColor waveOff(200, 206, 214);

// A signal fan from the robot: 'lit' arcs of three in 'color', the rest faded.
void signalFan(QPainter& p, int lit, const QColor& color)
{
    const QPointF origin(12, 20);
    for (int i = 1; i <= 3; ++i) {
        // The radii are 5.5, 10 and 14.5. The largest arc ends about 10.3 to either side of the
        // origin, which leaves room for its round caps within 24 pixels.
        const qreal r = 4.5 * i + 1;
        p.setPen(QPen(i <= lit ? color : waveOff, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right.
        // Starting at 45 and spanning 90 centres the fan straight up.
        p.drawArc(QRectF(origin.x() - r, origin.y() - r, 2 * r, 2 * r), 45 * 16, 90 * 16);
    }
    p.setPen(Qt::NoPen);
    // With nothing lit the dot turns a darker grey than the arcs, so the origin still stands out.
    p.setBrush(lit > 0 ? color : waveOff.darker(120));
    p.drawEllipse(origin, 2.4, 2.4);
}

Catalogue connectionStates()
{
    // Locals, so the painters below capture them by value.
    const QColor live(39, 160, 80), passive(230, 150, 20);
    const QSize size(kWifi, kWifi);
    return {
        {"wifi_connect1.png", size, [live](QPainter& p) { signalFan(p, 1, live); }},
        {"wifi_connect2.png", size, [live](QPainter& p) { signalFan(p, 2, live); }},
        {"wifi_connect3.png", size, [live](QPainter& p) { signalFan(p, 3, live); }},
        {"wifi_connect3passive.png", size,
         [passive](QPainter& p) {
             signalFan(p, 3, passive);
             // Passive: the robot is only listened to, shown by an eye-like ring.
             p.setPen(pen(Qt::white, 1.0));
             // The badge covers the lower right corner of the fan, and its white outline separates
             // it from the arcs beneath.
             p.setBrush(ink());
             p.drawEllipse(QPointF(19, 19), 4, 4);
             p.setBrush(Qt::white);
             p.drawEllipse(QPointF(19, 19), 1.5, 1.5);
         }},
        {"wifi_disconnect.png", size,
         [](QPainter& p) {
             // With no arc lit the colour argument has no effect: arcs and dot both fall back to
             // grey.
             signalFan(p, 0, waveOff);
             p.setPen(pen(Qt::white, 1.0));
             p.setBrush(QColor(205, 48, 38));
             // Radius 4.5 plus half the outline reaches exactly 24, the edge of the picture; a
             // larger badge would be clipped.
             p.drawEllipse(QPointF(19, 19), 4.5, 4.5);
             p.setPen(roundPen(Qt::white, 1.6));
             p.drawLine(QPointF(17, 17), QPointF(21, 21));
             p.drawLine(QPointF(21, 17), QPointF(17, 21));
         }},
    };
}

// ----- logo ----------------------------------------------------------------------------------

void logo(QPainter& p)
{
    // Emblem: three wheel marks around a hub, the robot the maker builds.
    const QPointF c(10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(accent(Family::Hardware));
    p.drawEllipse(c, 9, 9);
    p.setBrush(Qt::white);
    for (int i = 0; i < 3; ++i) {
        // The angles are -30, 90 and 210 degrees, the same wheel positions that robotTopView()
        // gives a robot heading up, with one mark directly below the hub.
        const qreal a = qDegreesToRadians(-30.0 + 120.0 * i);
        p.save();
        p.translate(c + QPointF(std::cos(a), std::sin(a)) * 5.2);
        // Turning by the same angle lays the long side of the mark across the spoke, as a wheel
        // stands on its robot.
        p.rotate(-30.0 + 120.0 * i);
        p.drawRoundedRect(QRectF(-1.2, -3, 2.4, 6), 1, 1);
        p.restore();
    }
    // The brush is still white here, since the loop restores the painter after each mark.
    p.drawEllipse(c, 1.6, 1.6);
    text(p, QRectF(22, 0, 52, 20), QStringLiteral("kalvo"), 15, ink(), true, Qt::AlignLeft | Qt::AlignVCenter);
}

} // namespace

Catalogue toolbarIcons()
{
    Catalogue c{
        {"state.png", QSize(20, 20), blockProgram},
        {"statechart.png", QSize(20, 20), flowProgram},
        {"KalvoLogo20.png", QSize(72, 20), logo},
    };
    // The list deduces one element type, so a further group must also be a function without
    // parameters that returns a Catalogue.
    for (auto group : {runButtons, connectionStates}) {
        Catalogue part = group();
        c.insert(c.end(), part.begin(), part.end());
    }
    return c;
}

// Sprites of the asteroids game. Animations are numbered frames ("qasteroids_ship7.png").
// A sprite's position is its top left corner, so the game relies on these sizes:
//  - ship 42 x 42, centred: missiles start 21 pixels from its corner along the heading;
//  - shield 60 x 60, placed 9 pixels up and left of the ship, so both share their centre;
//  - ship frame j points j * 360 / 32 degrees clockwise from the right (screen y grows down).
// Rocks turn through their frames while the light stays from the top left.

#include "catalogues.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include <cstdint>

using namespace paint;

namespace {

// A small fixed generator, so that every run draws the same rocks and stars.
class Dice
{
public:
    // The seed is the whole starting state, so equal seeds give equal sequences. Anyone adding or
    // removing a draw shifts all later values of that object.
    explicit Dice(uint32_t seed) : _state(seed) {}
    qreal next() // 0 <= result < 1
    {
        // The unsigned product wraps modulo 2^32, which is intended here and well defined for this
        // type.
        _state = _state * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped. The remaining 24 bits are at most 2^24 - 1, which keeps the quotient below 1.
        return (_state >> 8) / qreal(1u << 24);
    }
    qreal between(qreal low, qreal high) { return low + (high - low) * next(); }

private:
    uint32_t _state;
};

// Offset from a centre, not a position: callers add the centre themselves. As y grows down, angles
// run clockwise on the screen; 90 degrees gives (0, radius), which is below the centre.
QPointF polar(qreal radius, qreal angleDeg)
{
    const qreal a = qDegreesToRadians(angleDeg);
    return QPointF(std::cos(a), std::sin(a)) * radius;
}

// ----- rocks ---------------------------------------------------------------------------------

struct Rock
{
    int size;                     // picture edge in pixels
    // Each entry is a share of the full radius, from 0.72 up to 1, so the shape does not depend on
    // the picture size.
    std::vector<qreal> radii;     // outline, at even angles
    std::vector<QPointF> craters; // (angle, distance as a share of the radius) ...
    // Runs parallel to craters: drawRock reads both with one index, so the two must have the same
    // length. Values are shares of the radius too.
    std::vector<qreal> craterSizes;
};

// Decides the shape once; drawRock then only turns it. All frames of one animation must use the
// same Rock, or the outline would jump between frames.
Rock makeRock(int size, uint32_t seed)
{
    Dice dice(seed);
    Rock rock{size, {}, {}, {}};
    // Small pictures get fewer corners, as fine detail would blur: size 40 gives 13, size 26 gives
    // 11 and size 15 gives 9.
    const int corners = size > 30 ? 13 : size > 20 ? 11 : 9;
    for (int i = 0; i < corners; ++i)
        rock.radii.push_back(dice.between(0.72, 1.0));
    const int craterCount = size > 30 ? 4 : size > 20 ? 3 : 1;
    for (int i = 0; i < craterCount; ++i) {
        rock.craters.push_back(QPointF(dice.between(0, 360), dice.between(0.1, 0.55)));
        rock.craterSizes.push_back(dice.between(0.12, 0.22));
    }
    return rock;
}

void drawRock(QPainter& p, const Rock& rock, qreal turnDeg)
{
    const QPointF c(rock.size / 2.0, rock.size / 2.0);
    // One pixel is left free on each side for the outline's pen. Size 40 gives a radius of 19
    // around (20, 20).
    const qreal radius = rock.size / 2.0 - 1;
    QPolygonF outline;
    const int n = int(rock.radii.size());
    for (int i = 0; i < n; ++i)
        outline << c + polar(radius * rock.radii[i], turnDeg + 360.0 * i / n);
    // The light stays put while the rock turns.
    QRadialGradient light(c + QPointF(-radius * 0.45, -radius * 0.45), radius * 1.7);
    // The darkest stop lies at 1.7 radii from the light's centre. The far lower right of the rock
    // is about 1.64 radii away, so the shading runs through nearly the whole range.
    light.setColorAt(0, QColor(176, 160, 142));
    light.setColorAt(0.6, QColor(118, 104, 92));
    light.setColorAt(1, QColor(62, 54, 50));
    p.setPen(pen(QColor(48, 40, 36), 1.0));
    p.setBrush(light);
    p.drawPolygon(outline);
    for (size_t i = 0; i < rock.craters.size(); ++i) {
        // The turn is added to the crater's own angle just as it is for the corners, so craters
        // keep their place on the rock.
        const QPointF at = c + polar(radius * rock.craters[i].y(), turnDeg + rock.craters[i].x());
        // The smallest rock has a radius of 6.5, where a share of 0.12 would give only 0.78
        // pixels; the lower limit keeps the crater visible.
        const qreal r = std::max(1.2, radius * rock.craterSizes[i]);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 186, 170, 150));
        // The pale ellipse goes first and the dark one covers all but a thin crescent at its lower
        // right, the rim that faces the light. The shift is not turned with the rock, as the light
        // does not move.
        p.drawEllipse(at + QPointF(0.6, 0.6), r, r);
        p.setBrush(QColor(66, 56, 50, 200));
        p.drawEllipse(at, r, r);
    }
}

// ----- ship and shield -----------------------------------------------------------------------

constexpr int kShip = 42, kShield = 60, kTurnFrames = 32;

// Draws around the origin with the nose towards positive x, then lets the painter place and turn
// it. The farthest hull points are about 15.8 pixels from the centre, so no heading pushes the
// ship out of its 42 pixel picture.
void drawShip(QPainter& p, qreal headingDeg)
{
    p.save();
    p.translate(kShip / 2.0, kShip / 2.0);
    // Must follow the translation, so that the ship turns about the picture's centre and not its
    // corner. Positive angles turn clockwise.
    p.rotate(headingDeg);
    const QPolygonF hull{QPointF(15, 0), QPointF(2, -5), QPointF(-9, -13), QPointF(-11, -11), QPointF(-7, -4),
                         QPointF(-9, 0), QPointF(-7, 4), QPointF(-11, 11), QPointF(-9, 13),   QPointF(2, 5)};
    // Runs from wing tip to wing tip in the ship's own coordinates, so this shading turns with the
    // ship, unlike that of the rocks.
    QLinearGradient g(0, -13, 0, 13);
    g.setColorAt(0, QColor(236, 242, 250));
    g.setColorAt(1, QColor(150, 166, 188));
    p.setPen(pen(QColor(90, 170, 235), 1.2));
    p.setBrush(g);
    p.drawPolygon(hull);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 80, 60));
    p.drawPolygon(QPolygonF{QPointF(-6, -9.5), QPointF(-9, -12), QPointF(-10.5, -10.5), QPointF(-7.5, -6)});
    p.drawPolygon(QPolygonF{QPointF(-6, 9.5), QPointF(-9, 12), QPointF(-10.5, 10.5), QPointF(-7.5, 6)});
    p.setBrush(QColor(40, 150, 220));
    p.drawEllipse(QPointF(3, 0), 3.2, 2.2);
    // Drops the translation and rotation, so the caller gets its coordinates back.
    p.restore();
}

void drawShield(QPainter& p, int frame)
{
    const QPointF c(kShield / 2.0, kShield / 2.0);
    QRadialGradient glow(c, 29);
    // The middle is clear, so that the ship shows through. The glow peaks at 0.93 * 29, about 27
    // pixels from the centre, and is gone at 29, inside the picture's half width of 30.
    glow.setColorAt(0.0, QColor(80, 200, 255, 0));
    glow.setColorAt(0.72, QColor(80, 200, 255, 30));
    glow.setColorAt(0.93, QColor(120, 220, 255, 150));
    glow.setColorAt(1.0, QColor(120, 220, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 29, 29);
    // Three bright arcs run round the shield, one step per frame.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        // The arcs are 120 degrees apart and move 20 degrees per frame. After the six frames they
        // have moved by one gap, so frame 0 follows frame 5 without a jump.
        const qreal start = frame * 20.0 + i * 120.0;
        p.setPen(QPen(QColor(210, 245, 255, 210), 2.0, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree and anticlockwise; the minus signs make
        // the arcs run clockwise. Each one spans 40 degrees.
        p.drawArc(QRectF(c.x() - 26.5, c.y() - 26.5, 53, 53), int(-start * 16), -40 * 16);
    }
}

// ----- small sprites -------------------------------------------------------------------------

void glowDot(QPainter& p, QPointF c, qreal r, const QColor& core, const QColor& rim)
{
    QRadialGradient g(c, r);
    g.setColorAt(0, Qt::white);
    g.setColorAt(0.35, core);
    QColor clear = rim;
    // The rim colour with no opacity lets the glow fade out exactly at radius r, where the ellipse
    // ends, so no hard edge shows.
    clear.setAlpha(0);
    g.setColorAt(0.7, rim);
    g.setColorAt(1, clear);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

constexpr int kBitFrames = 16, kBit = 10;

// A glowing shard of the ship, flickering from white-hot to red through its frames.
void drawBit(QPainter& p, int frame)
{
    // Moves the sine from -1..1 to 0..1: 0.5 at frame 0, 1 at frame 4 and 0 at frame 12. One full
    // wave fits the 16 frames, so the animation loops smoothly.
    const qreal phase = std::sin(frame * 2 * M_PI / kBitFrames) * 0.5 + 0.5;
    const QColor hot = mix(QColor(255, 240, 180), QColor(240, 90, 30), 1 - phase);
    p.save();
    p.translate(kBit / 2.0, kBit / 2.0);
    p.rotate(frame * 360.0 / kBitFrames);
    p.setPen(Qt::NoPen);
    p.setBrush(hot);
    p.drawPolygon(QPolygonF{QPointF(3.5, 0), QPointF(-1.5, 2.5), QPointF(-3, -0.5), QPointF(0, -2.5)});
    p.restore();
    // Drawn after the restore because its centre is given in picture coordinates. The low opacity
    // of its colours lets the shard show through away from the white centre.
    glowDot(p, QPointF(kBit / 2.0, kBit / 2.0), 4.5, QColor(hot.red(), hot.green(), hot.blue(), 90),
            QColor(240, 120, 40, 40));
}

// ----- power-ups -----------------------------------------------------------------------------

enum class PowerUp { Energy, Brake, Shield, Shoot };

// powerSymbol uses fixed coordinates around (10, 10), so a new size here would also need new
// symbols.
constexpr int kPowerUp = 20;

QColor powerColor(PowerUp kind)
{
    switch (kind) {
    case PowerUp::Energy:
        return QColor(250, 205, 40);
    case PowerUp::Brake:
        return QColor(240, 80, 60);
    case PowerUp::Shield:
        return QColor(80, 200, 255);
    case PowerUp::Shoot:
        return QColor(90, 220, 110);
    }
    // The cases above cover all enumerators; this is only reached by a value outside them.
    return Qt::white;
}

// Starts with a filled shape without outline. The cases that draw with strokes set their own pen
// and clear the brush.
void powerSymbol(QPainter& p, PowerUp kind, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    switch (kind) {
    case PowerUp::Energy:
        p.drawPolygon(QPolygonF{QPointF(11, 3.5), QPointF(6, 11), QPointF(9.5, 11), QPointF(8, 16.5), QPointF(14, 8.5),
                                QPointF(10.5, 8.5), QPointF(12.5, 3.5)});
        break;
    case PowerUp::Brake: // reverse thrust: two chevrons pointing back
        p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        for (qreal x : {8.0, 13.0})
            p.drawPolyline(QPolygonF{QPointF(x, 6), QPointF(x - 3.5, 10), QPointF(x, 14)});
        break;
    case PowerUp::Shield:
        // The crest is built by a lambda called on the spot. Its two halves mirror each other
        // about x = 10.
        p.drawPath([] {
            QPainterPath crest(QPointF(10, 4));
            crest.lineTo(15, 6);
            crest.cubicTo(QPointF(15, 11), QPointF(13, 14), QPointF(10, 16));
            crest.cubicTo(QPointF(7, 14), QPointF(5, 11), QPointF(5, 6));
            crest.closeSubpath();
            return crest;
        }());
        break;
    case PowerUp::Shoot: // cross-hairs
        p.setPen(pen(color, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(10, 10), 3.6, 3.6);
        // The four strokes cross the ring of radius 3.6 but stop 2.5 pixels from the centre, which
        // stays open.
        p.drawLine(QPointF(10, 3.5), QPointF(10, 7.5));
        p.drawLine(QPointF(10, 12.5), QPointF(10, 16.5));
        p.drawLine(QPointF(3.5, 10), QPointF(7.5, 10));
        p.drawLine(QPointF(12.5, 10), QPointF(16.5, 10));
        break;
    }
}

void drawPowerUp(QPainter& p, PowerUp kind)
{
    const QPointF c(kPowerUp / 2.0, kPowerUp / 2.0);
    const QColor color = powerColor(kind);
    p.setPen(pen(color, 1.6));
    p.setBrush(QColor(20, 26, 38));
    // With half the pen's width the disc reaches 9.4 pixels from the centre, just inside the
    // picture. It has to be drawn before the symbol, which it would otherwise cover.
    p.drawEllipse(c, 8.6, 8.6);
    powerSymbol(p, kind, color);
}

// ----- background ----------------------------------------------------------------------------

void starfield(QPainter& p)
{
    p.fillRect(QRect(0, 0, 640, 480), Qt::black);
    // Faint clouds, kept away from the edges so the picture tiles without a seam.
    const std::tuple<QPointF, qreal, QColor> clouds[] = {{QPointF(200, 170), 170, QColor(60, 40, 110, 40)},
                                                         {QPointF(430, 300), 200, QColor(20, 70, 110, 36)},
                                                         {QPointF(330, 210), 120, QColor(90, 30, 80, 26)}};
    for (const auto& [centre, radius, color] : clouds) {
        QRadialGradient g(centre, radius);
        g.setColorAt(0, color);
        g.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre, radius, radius);
    }
    Dice dice(20090720u);
    // Without smoothing a point fills a single pixel in its full colour; with it, the point could
    // spread over its neighbours and look dim.
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 420; ++i) {
        // Cutting off the fraction gives 0 to 639 and 0 to 479, so each star lies inside the
        // picture.
        const QPoint at(int(dice.between(0, 640)), int(dice.between(0, 480)));
        const int level = int(dice.between(60, 230));
        const qreal hue = dice.next();
        // About 15 in 100 stars are warm, 15 bluish and the rest grey. A bluish star of level 200
        // becomes about (160, 180, 200).
        const QColor star = hue < 0.15 ? QColor(level, level * 0.85, level * 0.7)
            : hue < 0.3                ? QColor(level * 0.8, level * 0.9, level)
                                       : QColor(level, level, level);
        p.setPen(star);
        p.drawPoint(at);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    // Centres keep 8 pixels from the edges and radii stay below 3.5, so no glow is cut off. They
    // use the same dice as the points, so changing the number of points moves these stars too.
    for (int i = 0; i < 18; ++i) // a few bright stars with a glow
        glowDot(p, QPointF(dice.between(8, 632), dice.between(8, 472)), dice.between(2, 3.5),
                QColor(220, 230, 255, 200), QColor(150, 170, 255, 60));
}

QString frameName(const char* stem, int frame)
{
    // The frame number is not padded and follows the stem directly: "rock1" with frame 12 gives
    // "qasteroids_rock112.png".
    return QStringLiteral("qasteroids_%1%2.png").arg(QLatin1String(stem)).arg(frame);
}

// Each entry keeps its own copy of the rock, as the drawing function is called after the rock
// passed in here is gone. One frame turns it by 11.25 degrees.
void addTurning(Catalogue& c, const char* stem, const Rock& rock)
{
    for (int j = 0; j < kTurnFrames; ++j)
        c.push_back({frameName(stem, j), QSize(rock.size, rock.size),
                     [rock, j](QPainter& p) { drawRock(p, rock, j * 360.0 / kTurnFrames); }});
}

} // namespace

Catalogue asteroidSprites()
{
    Catalogue c;
    addTurning(c, "rock1", makeRock(40, 11u));
    addTurning(c, "rock2", makeRock(26, 23u));
    addTurning(c, "rock3", makeRock(15, 37u));
    // The angle must match the heading the game expects of a frame: frame 8 is 90 degrees and
    // points down.
    for (int j = 0; j < kTurnFrames; ++j)
        c.push_back(
            {frameName("ship", j), QSize(kShip, kShip), [j](QPainter& p) { drawShip(p, j * 360.0 / kTurnFrames); }});
    for (int j = 0; j < 6; ++j)
        c.push_back({frameName("shield", j), QSize(kShield, kShield), [j](QPainter& p) { drawShield(p, j); }});
    for (int j = 0; j < kBitFrames; ++j)
        c.push_back({frameName("bits", j), QSize(kBit, kBit), [j](QPainter& p) { drawBit(p, j); }});
    c.push_back({"qasteroids_missile.png", QSize(6, 6),
                 [](QPainter& p) { glowDot(p, QPointF(3, 3), 3, QColor(255, 250, 170), QColor(255, 200, 80, 160)); }});
    c.push_back({"qasteroids_exhaust.png", QSize(5, 5), [](QPainter& p) {
                     glowDot(p, QPointF(2.5, 2.5), 2.5, QColor(255, 170, 60), QColor(230, 80, 20, 140));
                 }});
    // The second name is the counter's icon, or null where there is none, as for the energy
    // power-up.
    const std::tuple<const char*, const char*, PowerUp> powerUps[] = {
        {"qasteroids_energy.png", nullptr, PowerUp::Energy},
        {"qasteroids_brake.png", "powerups/brake.png", PowerUp::Brake},
        {"qasteroids_shield.png", "powerups/shield.png", PowerUp::Shield},
        {"qasteroids_shoot.png", "powerups/shoot.png", PowerUp::Shoot}};
    // The window's counters show the same pictures as the field's power-ups.
    for (const auto& [sprite, counterIcon, kind] : powerUps) {
        c.push_back({sprite, QSize(kPowerUp, kPowerUp), [kind](QPainter& p) { drawPowerUp(p, kind); }});
        if (counterIcon)
            c.push_back({counterIcon, QSize(kPowerUp, kPowerUp), [kind](QPainter& p) { drawPowerUp(p, kind); }});
    }
    c.push_back({"qasteroids_bg.png", QSize(640, 480), starfield});
    return c;
}

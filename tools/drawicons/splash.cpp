// The start-up picture, also the background of the about dialog (400 x 313). The program
// writes the version line over its lower middle (baseline y = 260 from x = 197) and the
// "Loading ..." line near the lower left corner (baseline y = 278) in black, so those parts
// stay light and calm.

#include "catalogues.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

#include <algorithm>

using namespace paint;

namespace {

const QSize kSplash(400, 313);
const QColor headerTop(34, 50, 68), headerBottom(52, 73, 94);
constexpr qreal kHeader = 78;
constexpr qreal kFloorBottom = 236;

void background(QPainter& p)
{
    QLinearGradient g(0, 0, 0, kSplash.height());
    g.setColorAt(0, QColor(248, 250, 252));
    g.setColorAt(1, QColor(226, 233, 242));
    p.fillRect(QRect(QPoint(0, 0), kSplash), g);
}

void header(QPainter& p)
{
    QLinearGradient g(0, 0, 0, kHeader);
    g.setColorAt(0, headerTop);
    g.setColorAt(1, headerBottom);
    p.fillRect(QRectF(0, 0, kSplash.width(), kHeader), g);

    QFont name = font(34, true);
    QFont mark = font(13, false);
    QFont view = font(34, false);
    view.setWeight(QFont::Light);
    qreal x = 24;
    const qreal baseline = 52;
    p.setPen(Qt::white);
    p.setFont(name);
    p.drawText(QPointF(x, baseline), QStringLiteral("TESVARON"));
    x += QFontMetricsF(name).horizontalAdvance(QStringLiteral("TESVARON")) + 1;
    p.setFont(mark);
    p.drawText(QPointF(x, baseline - 20), QStringLiteral("\u00ae"));
    x += QFontMetricsF(mark).horizontalAdvance(QStringLiteral("\u00ae")) + 8;
    p.setPen(QColor(120, 190, 245));
    p.setFont(view);
    p.drawText(QPointF(x, baseline), QStringLiteral("View"));

    // One stripe per block family: the colours the program's blocks wear.
    const Family families[] = {Family::Logic,  Family::Math,     Family::Vector, Family::Display, Family::Image,
                               Family::Signal, Family::Hardware, Family::Data,   Family::Sequence};
    const qreal w = qreal(kSplash.width()) / std::size(families);
    for (size_t i = 0; i < std::size(families); ++i)
        p.fillRect(QRectF(i * w, kHeader, w + 0.5, 4), accent(families[i]));
}

void floor(QPainter& p)
{
    const QRectF area(0, kHeader + 4, kSplash.width(), kFloorBottom - kHeader - 4);
    p.save();
    p.setClipRect(area);
    p.setPen(pen(QColor(214, 222, 232), 1.0));
    for (qreal x = 0.5; x < kSplash.width(); x += 24)
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    for (qreal y = area.top() + 12.5; y < area.bottom(); y += 24)
        p.drawLine(QPointF(0, y), QPointF(kSplash.width(), y));
    // The dark line a line-following robot tracks, fading out towards the text area.
    QPainterPath track(QPointF(-10, 215));
    track.cubicTo(QPointF(80, 250), QPointF(150, 60), QPointF(250, 110));
    track.cubicTo(QPointF(320, 145), QPointF(360, 90), QPointF(420, 96));
    QLinearGradient fade(0, area.top(), 0, area.bottom());
    fade.setColorAt(0, QColor(60, 66, 74));
    fade.setColorAt(0.85, QColor(60, 66, 74));
    fade.setColorAt(1, QColor(60, 66, 74, 0));
    p.setPen(QPen(QBrush(fade), 7, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(track);
    p.restore();
    // Soft edge between the floor and the calm lower part.
    QLinearGradient edge(0, kFloorBottom - 18, 0, kFloorBottom);
    edge.setColorAt(0, QColor(236, 241, 247, 0));
    edge.setColorAt(1, QColor(236, 241, 247, 255));
    p.fillRect(QRectF(0, kFloorBottom - 18, kSplash.width(), 18), edge);
}

void omniWheel(QPainter& p, qreal angleDeg, qreal distance)
{
    p.save();
    p.rotate(angleDeg);
    p.translate(distance, 0);
    const QRectF wheel(-7, -17, 14, 34);
    p.setPen(pen(QColor(20, 28, 38), 1.0));
    p.setBrush(QColor(40, 52, 66));
    p.drawRoundedRect(wheel, 4, 4);
    // Rollers across the tread: what makes the wheel slide sideways.
    p.setPen(pen(QColor(120, 134, 150), 2.0));
    for (qreal y = -13; y <= 13; y += 5.2)
        p.drawLine(QPointF(-5, y), QPointF(5, y));
    p.restore();
}

void robot(QPainter& p, QPointF centre, qreal headingDeg)
{
    const qreal r = 50;
    p.save();
    p.translate(centre);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 40, 55, 40));
    p.drawEllipse(QPointF(6, 8), r + 8, r + 6);
    p.rotate(headingDeg);
    for (int i = 0; i < 3; ++i)
        omniWheel(p, 60.0 + 120.0 * i, r + 2);

    QRadialGradient body(QPointF(-15, -15), r * 1.6);
    body.setColorAt(0, QColor(255, 255, 255));
    body.setColorAt(1, QColor(190, 202, 216));
    p.setPen(pen(ink(), 4.0));
    p.setBrush(body);
    p.drawEllipse(QPointF(0, 0), r, r);
    // Nine distance sensors around the rim, 40 degrees apart, the first one straight ahead.
    p.setPen(Qt::NoPen);
    for (int k = 0; k < 9; ++k) {
        p.save();
        p.rotate(40.0 * k);
        p.setBrush(QColor(30, 36, 44));
        p.drawRoundedRect(QRectF(r - 9, -4.5, 6, 9), 1.5, 1.5);
        p.setBrush(QColor(200, 60, 60));
        p.drawEllipse(QPointF(r - 6, 0), 1.4, 1.4);
        p.restore();
    }
    // Deck with the camera looking ahead.
    p.setPen(pen(QColor(120, 134, 150), 1.5));
    p.setBrush(QColor(222, 229, 238));
    p.drawEllipse(QPointF(0, 0), 27, 27);
    p.setPen(pen(ink(), 1.5));
    p.setBrush(ink());
    p.drawRoundedRect(QRectF(4, -9, 16, 18), 3, 3);
    p.setBrush(QColor(40, 44, 60));
    p.drawEllipse(QPointF(22, 0), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(accent(Family::Image));
    p.drawEllipse(QPointF(22, 0), 3.2, 3.2);
    p.setBrush(QColor(39, 160, 80));
    p.drawEllipse(QPointF(-14, -10), 3, 3);
    p.setBrush(QColor(230, 150, 20));
    p.drawEllipse(QPointF(-14, 0), 3, 3);
    p.restore();
}

void viewCone(QPainter& p, QPointF centre, qreal headingDeg)
{
    p.save();
    p.translate(centre);
    p.rotate(headingDeg);
    QLinearGradient g(40, 0, 140, 0);
    g.setColorAt(0, QColor(200, 36, 110, 70));
    g.setColorAt(1, QColor(200, 36, 110, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPolygon(QPolygonF{QPointF(44, -5), QPointF(150, -48), QPointF(150, 48), QPointF(44, 5)});
    p.restore();
}

// A small function-block program: camera -> math -> omnidrive, in the style of the block icons.
void diagramBlock(QPainter& p, QPointF topLeft, Family family, const QString& caption)
{
    const QRectF body(topLeft, QSizeF(31, 31));
    p.setPen(pen(Qt::black, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(body);
    p.save();
    p.translate(body.center() - QPointF(12.5, 12.5));
    tile(p, family);
    p.restore();
    text(p, QRectF(body.left() - 12, body.bottom() + 3, body.width() + 24, 12), caption, 9, ink(), false);
}

void diagramSlot(QPainter& p, QPointF centre)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 147, 221));
    p.drawRect(QRectF(centre - QPointF(5.5, 5.5), QSizeF(11, 11)));
    p.setBrush(QColor(117, 197, 240));
    p.drawRect(QRectF(centre - QPointF(1.5, 1.5), QSizeF(3, 3)));
}

// The card sits right of the robot and keeps a margin to the picture's right edge, shadow
// included; it is as wide as its blocks and their captions need, so no caption crosses its edge.
void diagram(QPainter& p)
{
    constexpr qreal kBlock = 31, kPitch = 58, kPadding = 10, kRightMargin = 12, kShadow = 4;
    const QString captions[] = {QStringLiteral("Camera"), QStringLiteral("Math"), QStringLiteral("Omnidrive")};
    const QFontMetricsF metrics(font(9, false));
    const qreal lastCaptionHalf = metrics.horizontalAdvance(captions[2]) / 2;
    const qreal contentRight = 2 * kPitch + kBlock / 2 + std::max(kBlock / 2, lastCaptionHalf);
    const qreal cardRight = kSplash.width() - kRightMargin - kShadow;
    const qreal left = cardRight - kPadding - contentRight; // the first block's left edge
    const QRectF card(QPointF(left - 12, 116), QPointF(cardRight, 202));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 40, 55, 35));
    p.drawRoundedRect(card.translated(3, kShadow), 6, 6);
    p.setPen(pen(QColor(190, 200, 212), 1.0));
    p.setBrush(QColor(255, 251, 233));
    p.drawRoundedRect(card, 6, 6);

    const qreal top = 135, mid = top + 15.5;
    const QPointF a(left, top), b(left + kPitch, top), c(left + 2 * kPitch, top);
    p.setPen(pen(Qt::black, 1.5));
    p.drawLine(QPointF(a.x() + 34, mid), QPointF(b.x() - 3, mid));
    p.drawLine(QPointF(b.x() + 34, mid), QPointF(c.x() - 3, mid));
    diagramBlock(p, a, Family::Image, captions[0]);
    diagramBlock(p, b, Family::Math, captions[1]);
    diagramBlock(p, c, Family::Hardware, captions[2]);
    for (qreal x : {a.x() + 34.5, b.x() - 3.5, b.x() + 34.5, c.x() - 3.5})
        diagramSlot(p, QPointF(x, mid));
    // Glyphs on the three tiles: a lens, a plus, the robot.
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawEllipse(QPointF(a.x() + 15.5, mid), 6, 6);
    p.setBrush(accent(Family::Image));
    p.drawEllipse(QPointF(a.x() + 15.5, mid), 3, 3);
    p.setPen(pen(ink(), 3));
    p.drawLine(QPointF(b.x() + 8.5, mid), QPointF(b.x() + 22.5, mid));
    p.drawLine(QPointF(b.x() + 15.5, mid - 7), QPointF(b.x() + 15.5, mid + 7));
    robotTopView(p, QPointF(c.x() + 15.5, mid), 9, Qt::white, ink(), -90);
}

void footer(QPainter& p)
{
    p.fillRect(QRectF(0, kSplash.height() - 8, kSplash.width(), 8), headerBottom);
}

void splash(QPainter& p)
{
    background(p);
    floor(p);
    const QPointF robotCentre(118, 160);
    const qreal heading = -28;
    viewCone(p, robotCentre, heading);
    robot(p, robotCentre, heading);
    diagram(p);
    header(p);
    footer(p);
}

} // namespace

Catalogue splashPictures()
{
    return {{"splashscreen.png", kSplash, splash, true}};
}

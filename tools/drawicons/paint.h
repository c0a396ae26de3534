#pragma once

// Shared look of all pictures: the palette, the block tile and a few drawing helpers.
// Coordinates are in pixels; a 1-pixel line at x + 0.5 stays crisp.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

// One picture to draw: its file name (relative to the image folder), its size and its painter.
struct Picture
{
    QString name;
    QSize size;
    std::function<void(QPainter&)> draw;
    // Stored without PNG row filters: the program decodes such a picture in about half the time,
    // which counts for the one it shows while it starts.
    bool unfiltered = false;
};
using Catalogue = std::vector<Picture>;

// Every block family has its own accent; strokes are the same dark blue-grey everywhere.
enum class Family { Logic, Math, Vector, Display, Image, Signal, Hardware, Data, Sequence };

namespace paint {

inline constexpr int kBlock = 25; // block icons are drawn unscaled on the block body

QColor ink();                                          // the stroke colour of every glyph
QColor softInk();                                      // secondary lines: axes, grids, outlines of minor parts
QColor accent(Family family);                          // the family's colour
QColor tint(Family family);                            // the family's light tile fill
QColor mix(const QColor& a, const QColor& b, qreal t); // t = 0 gives a, 1 gives b

QPen pen(const QColor& color, qreal width = 1.6);
QPen roundPen(const QColor& color, qreal width = 1.6);

// The block tile: a rounded square in the family's tint with an accent rim.
void tile(QPainter& p, Family family);
// A block picture of the family: the tile, then the glyph.
Picture block(const QString& name, Family family, std::function<void(QPainter&)> glyph);

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, qreal width = 1.6, qreal head = 4.0);
void arrowHead(QPainter& p, QPointF tip, qreal angleDeg, const QColor& color, qreal size = 4.0);

QFont font(qreal pixelSize, bool bold = true, bool condensed = false);
void text(QPainter& p, const QRectF& rect, const QString& s, qreal pixelSize, const QColor& color, bool bold = true,
          int align = Qt::AlignCenter, bool condensed = false);

// Wave shapes used by generators, inputs and outputs, drawn inside a rectangle.
QPainterPath squareWave(const QRectF& r, int periods);
QPainterPath sineWave(const QRectF& r, qreal periods);
QPainterPath sawWave(const QRectF& r, int periods);

// A stylised top view of the three-wheeled robot: body circle, three wheels, heading mark.
void robotTopView(QPainter& p, QPointF centre, qreal radius, const QColor& body, const QColor& line,
                  qreal headingDeg = -90.0);

} // namespace paint

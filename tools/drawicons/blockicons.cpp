// Display, image-processing, generator, filter, data-exchange and sequence-control blocks.

#include "catalogues.h"

#include <QtMath>

using namespace paint;

namespace {

// ----- display -------------------------------------------------------------------------------

const QColor screenFill(30, 44, 58);
// Shared by scope and vectorView, so that both show their signal in the same colour.
const QColor screenTrace(90, 230, 200);

// The base of the display icons, to be drawn first as it paints over its area. It leaves no pen
// and the accent brush set, so callers must choose their own afterwards.
void screen(QPainter& p)
{
    p.setPen(pen(ink(), 1.2));
    p.setBrush(screenFill);
    p.drawRoundedRect(QRectF(2.5, 3.5, 20, 15), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(accent(Family::Display));
    p.drawEllipse(QPointF(16.5, 21.5), 1.6, 1.6);
    p.drawEllipse(QPointF(20.5, 21.5), 1.6, 1.6);
}

void scope(QPainter& p)
{
    screen(p);
    p.setPen(pen(QColor(70, 95, 115), 1.0));
    p.drawLine(QPointF(4, 11.5), QPointF(21, 11.5));
    p.drawLine(QPointF(12.5, 5), QPointF(12.5, 17));
    p.setPen(roundPen(screenTrace, 1.4));
    // The screen's accent brush is still active here, and drawPath would fill the open curve with
    // it.
    p.setBrush(Qt::NoBrush);
    // The wave's box spans the same x range as the horizontal axis and is centred on it: 6.5 + 10
    // / 2 = 11.5.
    p.drawPath(sineWave(QRectF(4, 6.5, 17, 10), 1.5));
}

void vectorView(QPainter& p)
{
    screen(p);
    p.setPen(pen(QColor(70, 95, 115), 1.0));
    p.drawLine(QPointF(4, 11.5), QPointF(21, 11.5));
    p.drawLine(QPointF(12.5, 5), QPointF(12.5, 17));
    // Starts where the two axes cross, so the arrow reads as a vector from the origin.
    arrow(p, QPointF(12.5, 11.5), QPointF(19.5, 5.5), screenTrace, 1.8, 3.2);
}

// ----- image processing ----------------------------------------------------------------------

QColor img()
{
    return accent(Family::Image);
}

// Built from back to front: the body covers the lower part of the piece on top, and the coloured
// lens of radius 3 leaves a white ring 2 pixels wide from the disc beneath.
void camera(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawRoundedRect(QRectF(7, 5, 7, 4), 1, 1);
    p.drawRoundedRect(QRectF(2.5, 7.5, 20, 13), 2.5, 2.5);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12.5, 14), 5, 5);
    p.setBrush(img());
    p.drawEllipse(QPointF(12.5, 14), 3, 3);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(11.5, 13), 0.9, 0.9);
    p.setBrush(QColor(255, 200, 60));
    p.drawRect(QRectF(18, 9.5, 2.5, 1.5));
}

// The white sheet under the image-processing icons. Its edge runs along 2.5 and 22.5, so content
// between 3 and 22 stays within the frame.
void picture(QPainter& p)
{
    p.setPen(pen(ink(), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 2.5, 20, 20));
}

// Colour classes of a segmentation.
const QColor classRed(231, 76, 60), classGreen(46, 174, 100), classBlue(52, 130, 219);

// Outlines each shape itself, so neighbours that share corners also share a border line.
void region(QPainter& p, const QPolygonF& shape, const QColor& color)
{
    p.setPen(pen(ink(), 0.9));
    p.setBrush(color);
    p.drawPolygon(shape);
}

void segmenter(QPainter& p)
{
    picture(p);
    // The three shapes cover the picture without gaps because they use the same corner points.
    // (11, 10) belongs to all three, so moving it means changing it in each call.
    region(p, {QPointF(3, 3), QPointF(14, 3), QPointF(11, 10), QPointF(3, 13)}, classRed);
    region(p, {QPointF(14, 3), QPointF(22, 3), QPointF(22, 15), QPointF(15, 13), QPointF(11, 10)}, classBlue);
    region(p, {QPointF(3, 13), QPointF(11, 10), QPointF(15, 13), QPointF(22, 15), QPointF(22, 22), QPointF(3, 22)},
           classGreen);
}

void segExtractor(QPainter& p)
{
    picture(p);
    p.setPen(Qt::NoPen);
    // Paler than the red segment, so that the extracted one stands out.
    p.setBrush(mix(classBlue, Qt::white, 0.5));
    p.drawEllipse(QPointF(18, 7), 2.5, 2);
    p.setBrush(classRed);
    p.drawEllipse(QRectF(6, 8, 12, 10));
    p.setPen(pen(ink(), 1.2));
    // The cross meets at (12.5, 13.5), half a pixel from the red ellipse's centre (12, 13) in each
    // direction; there the lines fall on pixel centres and look sharp.
    p.drawLine(QPointF(12.5, 4), QPointF(12.5, 22));
    p.drawLine(QPointF(3, 13.5), QPointF(22, 13.5));
    p.setPen(pen(ink(), 1.0));
    p.setBrush(Qt::white);
    // Comes last, to cover the point where the lines cross.
    p.drawEllipse(QPointF(12.5, 13.5), 2, 2);
}

void lineDetector(QPainter& p)
{
    picture(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60));
    // The stripe is 4 pixels wide at the top and 6 at the bottom, like a line on the floor seen
    // from a camera.
    p.drawPolygon(QPolygonF{QPointF(11, 3), QPointF(15, 3), QPointF(19, 22), QPointF(13, 22)});
    // The search band near the bottom and the edge found in it.
    QPen dash = pen(img(), 1.2);
    // Qt measures dashes in pen widths: at a width of 1.2 these are strokes of 2.4 pixels with
    // gaps of 1.8.
    dash.setDashPattern({2, 1.5});
    p.setPen(dash);
    // Keeps the dark stripe visible inside the band.
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 14.5, 18, 5));
    p.setPen(pen(img(), 1.6));
    // Reaches 2.5 pixels beyond the band at both ends, so the mark is not lost in the dashes.
    p.drawLine(QPointF(13.5, 12), QPointF(13.5, 22));
}

// ----- generators and filter -----------------------------------------------------------------

void zeroLine(QPainter& p)
{
    p.setPen(pen(softInk(), 1.0));
    p.drawLine(QPointF(3, 12.5), QPointF(22, 12.5));
}

// The path must be centred on y = 12.5 to swing about the zero line. The generator icons pass a
// box from 6.5 to 18.5, as wide as the line itself.
void waveGlyph(QPainter& p, const QPainterPath& path)
{
    zeroLine(p);
    // Flat ends and mitred joins keep the corners of the square and saw waves sharp; round ones
    // would blunt them.
    p.setPen(QPen(ink(), 1.8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void constant(QPainter& p)
{
    p.setPen(pen(ink(), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 6.5, 20, 12), 2, 2);
    // Gets the same box as the frame above, so the two should be changed together.
    text(p, QRectF(2.5, 6.5, 20, 12), QStringLiteral("1.0"), 10, ink(), true);
}

void stopwatch(QPainter& p)
{
    const QPointF c(12.5, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawRect(QRectF(10.5, 2, 4, 2.5));
    // The stem ends at y = 6, below the dial's upper edge at 5.5. The dial is drawn later and
    // hides the overlap, so no gap shows.
    p.drawRect(QRectF(12, 4, 1, 2));
    p.setPen(pen(ink(), 1.6));
    p.setBrush(Qt::white);
    p.drawEllipse(c, 8.5, 8.5);
    p.setPen(pen(softInk(), 1.0));
    // Counts hours but takes every third one, which gives four marks at 0, 90, 180 and 270
    // degrees.
    for (int i = 0; i < 12; i += 3) {
        const qreal a = qDegreesToRadians(i * 30.0);
        const QPointF d(std::cos(a), std::sin(a));
        p.drawLine(c + d * 5.5, c + d * 7.3);
    }
    p.setPen(roundPen(accent(Family::Signal), 1.8));
    // Points up and to the right, between two marks, so it does not run into either.
    p.drawLine(c, c + QPointF(4, -4));
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawEllipse(c, 1.4, 1.4);
}

void smoothing(QPainter& p)
{
    QPolygonF noisy;
    const qreal ys[] = {15, 9, 14, 7, 12, 8, 16, 10, 14, 6, 11};
    // The count must match the table above. The eleven points run from x = 3 to 3 + 10 * 1.9 = 22,
    // the same span as the smooth curve drawn over them.
    for (int i = 0; i < 11; ++i)
        noisy << QPointF(3 + i * 1.9, ys[i] + 1);
    p.setPen(roundPen(softInk(), 1.0));
    p.drawPolyline(noisy);
    p.setPen(roundPen(ink(), 2.0));
    // The curve is an open path, and a brush would fill the area between it and its chord.
    p.setBrush(Qt::NoBrush);
    QPainterPath smooth(QPointF(3, 13));
    smooth.cubicTo(QPointF(9, 10), QPointF(15, 13), QPointF(22, 10.5));
    p.drawPath(smooth);
}

// ----- data exchange -------------------------------------------------------------------------

QColor data()
{
    return accent(Family::Data);
}

// A page 11 pixels wide, so the callers only choose its left edge: 2.5 ends at 13.5, and 11.5 ends
// at 22.5.
void document(QPainter& p, qreal left)
{
    const qreal right = left + 11, fold = 3.5;
    QPolygonF page{QPointF(left, 2.5), QPointF(right - fold, 2.5), QPointF(right, 2.5 + fold), QPointF(right, 22.5),
                   QPointF(left, 22.5)};
    p.setPen(pen(ink(), 1.2));
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    p.setPen(pen(softInk(), 1.0));
    // Five lines, from 8.5 to 20.5. The first lies below the cut corner, which ends at y = 6, so
    // none sticks out of the page.
    for (qreal y = 8.5; y < 21; y += 3)
        p.drawLine(QPointF(left + 2, y), QPointF(right - 2, y));
}

// Writing puts the page on the right with the arrow going in, reading puts it on the left with the
// arrow coming out. The arrow overlaps the page, so it has to be drawn second.
void valueFile(QPainter& p, bool write)
{
    if (write) {
        document(p, 11.5);
        arrow(p, QPointF(1.5, 12.5), QPointF(16, 12.5), data(), 2.2, 4);
    } else {
        document(p, 2.5);
        arrow(p, QPointF(9, 12.5), QPointF(23.5, 12.5), data(), 2.2, 4);
    }
}

// The shared table of values with one entry marked; the entry number goes below it.
void globalTable(QPainter& p, bool store)
{
    // Three cells of 4.5 pixels make the table 13.5 wide. It spans 10.5 to 24 when storing and 1.5
    // to 15 otherwise, which leaves the other side for the arrow.
    const qreal left = store ? 10.5 : 1.5;
    p.setPen(pen(ink(), 1.0));
    for (int i = 0; i < 3; ++i) {
        p.setBrush(i == 1 ? data() : QColor(Qt::white));
        p.drawRect(QRectF(left + i * 4.5, 3.5, 4.5, 6));
    }
    if (store)
        arrow(p, QPointF(1, 6.5), QPointF(10, 6.5), ink(), 1.6, 3.2);
    else
        arrow(p, QPointF(15, 6.5), QPointF(24, 6.5), ink(), 1.6, 3.2);
}

enum class OpcKind { DigitalIn, DigitalOut, AnalogIn, AnalogOut };

bool isInput(OpcKind k)
{
    return k == OpcKind::DigitalIn || k == OpcKind::AnalogIn;
}
bool isDigital(OpcKind k)
{
    return k == OpcKind::DigitalIn || k == OpcKind::DigitalOut;
}

// Hollow marks the source of an input and filled the target of an output, as opc calls it.
void opcTerminal(QPainter& p, QPointF c, bool filled)
{
    p.setPen(pen(ink(), 1.2));
    p.setBrush(filled ? data() : QColor(Qt::white));
    p.drawEllipse(c, 2.2, 2.2);
}

// "OPC" on top, the signal kind and the direction below. The blank version keeps the bottom
// right corner free for the port number.
void opc(QPainter& p, OpcKind kind, bool blank)
{
    text(p, blank ? QRectF(1, 0.5, 23, 9) : QRectF(1, 1, 23, 9), QStringLiteral("OPC"), 8, data(), true,
         Qt::AlignCenter);
    // The blank version squeezes the wave and moves it up, as its heading also starts higher.
    const QRectF waveRect = blank ? QRectF(4.5, 10, 16, 3) : QRectF(4.5, 11.5, 16, 4);
    p.setPen(QPen(ink(), 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(isDigital(kind) ? squareWave(waveRect, 2) : sineWave(waveRect, 1.5));
    // The right end of the lower row. The blank version stops at 10.5, which keeps the space
    // beyond it free.
    const qreal y = blank ? 19 : 19.5, right = blank ? 10.5 : 22.5;
    if (isInput(kind)) {
        opcTerminal(p, QPointF(4, y), false);
        arrow(p, QPointF(6.5, y), QPointF(right, y), ink(), 1.5, 3);
    } else {
        // The terminal is 4.4 pixels wide and ends at the row's right edge, so the arrow stops 4.5
        // before it. In the full version the arrow ends at 18 and the circle covers 18.1 to 22.5.
        arrow(p, QPointF(1.5, y), QPointF(right - 4.5, y), ink(), 1.5, 3);
        opcTerminal(p, QPointF(right - 2.2, y), true);
    }
}

// ----- sequence control ----------------------------------------------------------------------

QColor seq()
{
    return accent(Family::Sequence);
}

void exitBlock(QPainter& p, const QString& letter)
{
    text(p, QRectF(1, 2, 12, 21), letter, 14, ink(), true);
    // The tip stops at 20, just short of the bar, whose 2 pixel pen begins at 20.5.
    arrow(p, QPointF(12.5, 12.5), QPointF(20, 12.5), seq(), 2.2, 3.6);
    p.setPen(pen(ink(), 2.0));
    p.drawLine(QPointF(21.5, 5), QPointF(21.5, 20));
}

void startNode(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(seq());
    p.drawEllipse(QPointF(12.5, 12.5), 9, 9);
    p.setBrush(Qt::white);
    // The corners' average x is (10 + 17.5 + 10) / 3 = 12.5, so the triangle's weight sits on the
    // disc's centre although it reaches further to the right.
    p.drawPolygon(QPolygonF{QPointF(10, 7.5), QPointF(17.5, 12.5), QPointF(10, 17.5)});
}

// Two lines run into the bar and one arrow leaves from its middle at y = 12.5. The label is what
// tells the two kinds apart; its box ends at 11, above the arrow.
void syncBar(QPainter& p, const QString& label)
{
    p.setPen(roundPen(ink(), 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(2, 5.5), QPointF(10, 10));
    p.drawLine(QPointF(2, 19.5), QPointF(10, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(ink());
    p.drawRect(QRectF(10, 3, 3, 19));
    arrow(p, QPointF(13, 12.5), QPointF(23, 12.5), seq(), 1.8, 3.4);
    text(p, QRectF(13, 1, 11, 10), label, 8, seq(), true, Qt::AlignCenter, true);
}

void miniProgram(QPainter& p)
{
    p.setPen(pen(ink(), 1.2));
    // Joins the middle of the first box's right side to the middle of the second box's left side,
    // so moving a box means moving these points.
    p.drawPolyline(QPolygonF{QPointF(10.5, 7.5), QPointF(13.5, 7.5), QPointF(13.5, 15.5), QPointF(15.5, 15.5)});
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 4.5, 7, 6));
    p.drawRect(QRectF(15.5, 12.5, 6, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(seq());
    p.drawRect(QRectF(4, 5, 6, 1.5));
    p.drawRect(QRectF(16, 13, 5, 1.5));
}

void runningBadge(QPainter& p)
{
    p.setPen(pen(Qt::white, 1.0));
    p.setBrush(QColor(39, 160, 80));
    // The badge covers x 2 to 12 and y 13 to 23, the corner that miniProgram leaves empty; it
    // hides neither box nor the connection.
    p.drawEllipse(QPointF(7, 18), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{QPointF(5.5, 15.3), QPointF(9.8, 18), QPointF(5.5, 20.7)});
}

Catalogue dataIcons()
{
    const Family d = Family::Data;
    Catalogue c{
        block("valuewriter.png", d, [](QPainter& p) { valueFile(p, true); }),
        block("valuereader.png", d, [](QPainter& p) { valueFile(p, false); }),
        block("globalvariable_in.png", d, [](QPainter& p) { globalTable(p, true); }),
        block("globalvariable_out.png", d, [](QPainter& p) { globalTable(p, false); }),
    };
    // Names carry no extension because each one yields two pictures, such as
    // "opc_digitalinput.png" and "opc_digitalinput_empty.png".
    const std::pair<QString, OpcKind> opcs[] = {{"opc_digitalinput", OpcKind::DigitalIn},
                                                {"opc_digitaloutput", OpcKind::DigitalOut},
                                                {"opc_analoginput", OpcKind::AnalogIn},
                                                {"opc_analogoutput", OpcKind::AnalogOut}};
    for (const auto& [name, kind] : opcs) {
        c.push_back(block(name + ".png", d, [kind](QPainter& p) { opc(p, kind, false); }));
        c.push_back(block(name + "_empty.png", d, [kind](QPainter& p) { opc(p, kind, true); }));
    }
    return c;
}

Catalogue sequenceIcons()
{
    const Family s = Family::Sequence;
    // The escape in the second sync label takes exactly four digits, so the final 1 is a character
    // of its own and the label reads as a greater-or-equal sign followed by 1.
    return {
        block("exit_a.png", s, [](QPainter& p) { exitBlock(p, "A"); }),
        block("exit_b.png", s, [](QPainter& p) { exitBlock(p, "B"); }),
        block("exit_c.png", s, [](QPainter& p) { exitBlock(p, "C"); }),
        block("startnode.png", s, startNode),
        block("sync_and.png", s, [](QPainter& p) { syncBar(p, "&"); }),
        block("sync_or.png", s, [](QPainter& p) { syncBar(p, QStringLiteral("\u22651")); }),
        block("stateblock.png", s, miniProgram),
        block("stateblock_run.png", s,
              [](QPainter& p) {
                  // Draws the plain icon first and the badge over it, so the two states differ in
                  // nothing but the badge.
                  miniProgram(p);
                  runningBadge(p);
              }),
    };
}

} // namespace

Catalogue blockIcons()
{
    const Family sig = Family::Signal;
    Catalogue c{
        block("scope.png", Family::Display, scope),
        block("vectorview.png", Family::Display, vectorView),
        block("camera.png", Family::Image, camera),
        block("segmenter.png", Family::Image, segmenter),
        block("segextractor.png", Family::Image, segExtractor),
        block("linedetector.png", Family::Image, lineDetector),
        block("siggen_rect.png", sig, [](QPainter& p) { waveGlyph(p, squareWave(QRectF(3, 6.5, 19, 12), 2)); }),
        block("siggen_tri.png", sig, [](QPainter& p) { waveGlyph(p, sawWave(QRectF(3, 6.5, 19, 12), 2)); }),
        block("siggen_sine.png", sig, [](QPainter& p) { waveGlyph(p, sineWave(QRectF(3, 6.5, 19, 12), 1.5)); }),
        block("const.png", sig, constant),
        block("time.png", sig, stopwatch),
        block("smooth.png", sig, smoothing),
    };
    for (auto group : {dataIcons, sequenceIcons}) {
        // Kept in a variable because both iterators below must come from the same catalogue;
        // calling group() twice would give two different ones.
        Catalogue part = group();
        c.insert(c.end(), part.begin(), part.end());
    }
    return c;
}

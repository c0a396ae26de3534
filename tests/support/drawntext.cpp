/*
 * Gets the texts a widget shows by making it paint and catching them on the way, by two
 * independent routes. drawnTexts puts a noting style on the widget for one grab, so it catches
 * what passes through that style's drawItemText. paintedTexts renders the widget into a device
 * with no pixels, whose engine keeps each text item with its mapped box.
 */
#include "support/drawntext.h"

#include "support/menus.h"

#include <QApplication>
#include <QPaintEngine>
#include <QProxyStyle>
#include <QWidget>

#include <climits>
#include <memory>

namespace {

// The application's style, noting each text it draws.
class NotingStyle : public QProxyStyle
{
public:
    explicit NotingStyle(const QString& key) : QProxyStyle(key) {}

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override
    {
        // "&" is a mark only when one of these flags is set; without them the text is drawn
        // literally and so noted unchanged.
        const bool marks = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
        texts << (marks ? withoutShortcutMarks(text) : text);
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }

    mutable QStringList texts;
};

} // namespace

QStringList drawnTexts(QWidget& widget)
{
    // Built from the style's name, the proxy gets a base style of its own and takes no ownership
    // of the application's.
    auto noting = std::make_unique<NotingStyle>(QApplication::style()->name());
    widget.setStyle(noting.get());
    widget.grab();
    QStringList texts = noting->texts;
    // A widget does not own the style set on it, so it must let go before noting is destroyed on
    // return.
    widget.setStyle(nullptr);
    return texts;
}

namespace {

// A paint engine that draws nothing and keeps each run of text with the place it stands: text
// reaches it as runs because it claims every feature, so no painter turns text into shapes first.
class TextNotingEngine : public QPaintEngine
{
public:
    TextNotingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawTextItem(const QPointF& baseline, const QTextItem& item) override
    {
        // The item is placed by its baseline: at (10, 30) with ascent 12, descent 4 and width 50,
        // the box starts at (10, 18) and is 50 x 16. A translation by (100, 40) then puts it at
        // (110, 58).
        const QRectF box(baseline.x(), baseline.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        texts.append({item.text(), m_transform.mapRect(box)});
    }
    // Lines, rectangles and ellipses need no override: the base class turns them into polygons or
    // paths, which end in these empty bodies.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}

    QList<PaintedText> texts;

private:
    QTransform m_transform;
};

// A device of the widget's size and resolution that paints through the noting engine.
class TextNotingDevice : public QPaintDevice
{
public:
    explicit TextNotingDevice(const QWidget& widget) : m_widget(widget) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<PaintedText> texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_widget.width();
        case PdmHeight:
            return m_widget.height();
        case PdmWidthMM:
            return m_widget.widthMM();
        case PdmHeightMM:
            return m_widget.heightMM();
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_widget.logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_widget.logicalDpiY();
        case PdmDevicePixelRatio:
            return 1;
        // Qt divides this value by the same scale, so it reads as a ratio of 1, matching the case
        // above.
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    const QWidget& m_widget;
    mutable TextNotingEngine m_engine;
};

} // namespace

QList<PaintedText> paintedTexts(QWidget& widget)
{
    TextNotingDevice device(widget);
    // The default render flags include the children, which paint into the same engine.
    widget.render(&device);
    return device.texts();
}

#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// The scale along the top and the left edge of the position map. It marks world coordinates every
// 50 screen pixels whatever the zoom; a horizontal ruler counts to the right from its left end, a
// vertical one upwards from its bottom end, as the map's y axis does.
class Ruler : public QWidget
{
    Q_OBJECT

public:
    static constexpr int THICKNESS = 16;
    static constexpr double TICKPIXELS = 50.0;

    Ruler(Qt::Orientation orientation, QWidget* parent = nullptr);

    double start() const { return m_start; }
    int offset() const { return m_offset; }
    double zoom() const { return m_zoom; }
    const QPixmap& pixmap() const { return m_pixmap; }

    // World units between ticks at this zoom factor.
    static double tickSpacing(double zoom) { return TICKPIXELS / zoom; }
    // The smallest multiple of the spacing not below the start.
    static double firstTick(double start, double spacing);
    // Pixel of tick i along the ruler, counted from its origin end.
    static int tickPosition(int offset, double zoom, double start, double spacing, int index);
    // A tick's label: two decimals, shortened to four characters unless only whole digits remain.
    static QString label(double value);

public slots:
    // A start equal to the current one changes nothing, not even the offset.
    void setStart(double start, int offset);
    // Factors that are not positive and finite are ignored: they would give no tick spacing.
    void setZoom(double factor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshPixmap();
    void drawRuler(QPainter* painter, int length, int height);
    bool drawMajTick(QPainter* painter, int index, double value, int length, int height);

    const Qt::Orientation m_orientation;
    double m_start = 0.0;
    double m_zoom = 1.0;
    double m_spacing = TICKPIXELS;
    double m_first = 0.0;
    int m_offset = 0;
    QPixmap m_pixmap;
};

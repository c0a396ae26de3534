#pragma once

#include <QPixmap>
#include <QPolygon>
#include <QRect>
#include <QWidget>

#include <array>

class QPainter;
class Scope;

// The scope's plot: the three channels' recordings as step curves over a 10 x 10 division grid,
// with offset and trigger markers and a legend of the scales, drawn into a picture the size of
// the widget and copied to the screen. GUI thread only; every redraw starts from the block's data.
class Plotter : public QWidget
{
    Q_OBJECT

public:
    Plotter(QWidget* parent, Scope* scope);

    QSize sizeHint() const override;

    void refreshPixmap();
    // The pixel row of a value of a channel, held to the plot area, as of the last redraw.
    int yValue2pixel(unsigned ch, float v) const;
    // The step curve of a channel, as drawn by the last redraw; empty when nothing is drawn.
    QPolygon curve(unsigned ch) const;
    QRect plotRect() const { return m_plotRect; }
    double xFactor() const { return m_xFactor; }
    float yFactor(unsigned ch) const;
    int yCentre() const { return m_yCentre; }
    QString legend() const;
    const QPixmap& pixmap() const { return m_pixmap; }

public slots:
    void timescaleChanged();
    void paramsChanged(unsigned ch);
    void onCopy();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void drawGrid(QPainter* p);
    void drawArrows(QPainter* p);
    void drawCurves(QPainter* p);
    void drawArrow(QPainter* p, const QPolygon& arrow, unsigned ch, int x, float value);
    QPolygon freeRunningCurve(unsigned ch) const;
    QPolygon triggeredCurve(unsigned ch, int start) const;
    int timeWidth(double msecs) const;

    QPixmap m_pixmap;
    QPolygon m_leftArrow;
    QPolygon m_rightArrow;
    QRect m_plotRect;
    double m_xFactor = 0;
    std::array<float, 3> m_yFactor{};
    int m_yCentre = 0;
    Scope* m_scope;
};

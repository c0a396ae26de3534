#pragma once

#include <QPixmap>
#include <QWidget>

// A green bar rising from the bottom in proportion to a magnitude against a full scale.
class NStarMagBar : public QWidget
{
public:
    // fullScale 0 is taken as 1.
    NStarMagBar(QWidget* parent, unsigned fullScale);

    void setMag(unsigned magnitude);
    unsigned mag() const { return m_magnitude; }
    // Height of the bar in a widget of the given height; whole pixels, rounded down.
    static int barHeight(unsigned magnitude, unsigned fullScale, int height);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void draw();

    unsigned m_magnitude = 0;
    const unsigned m_fullScale;
    QPixmap m_picture;
};

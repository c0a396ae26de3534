#pragma once

#include <QColor>
#include <QFrame>
#include <QList>

// A row of LEDs that shows a value against a range; colour ranges share the LEDs by percent.
class KALedMeter : public QFrame
{
    Q_OBJECT

public:
    struct ColorRange
    {
        int percent;
        int lastLed;
        QColor colour;
    };

    explicit KALedMeter(QWidget* parent = nullptr);

    int range() const { return m_range; }
    void setRange(int range);
    int count() const { return m_count; }
    void setCount(int count);
    int value() const { return m_value; }
    int litLeds() const { return m_litLeds; }
    void addColorRange(int percent, const QColor& colour);
    const QList<ColorRange>& colorRanges() const { return m_ranges; }
    // The colour LED j shows when lit.
    QColor ledColour(int j) const;

public slots:
    void setValue(int value);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void drawContents(QPainter* painter);

private:
    void calcColorRanges();

    int m_range = 100;
    int m_count = 20;
    int m_litLeds = 0;
    int m_value = 0;
    QList<ColorRange> m_ranges;
};

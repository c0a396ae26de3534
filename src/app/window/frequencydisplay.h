#pragma once

#include <QWidget>

#include <array>

class QLabel;
class QTimer;

// The rates in the status bar: size of the last camera image, program rate, image rate (the mean
// of the last second) and serial-line rate, read from the measured globals every 200 ms.
class FrequencyDisplay : public QWidget
{
    Q_OBJECT

public:
    explicit FrequencyDisplay(QWidget* parent);

    static constexpr int REFRESHINTERVAL = 200;
    static constexpr int SAMPLES = 5;

public slots:
    void timer_timeout();

private:
    QTimer* m_timer;
    QLabel* m_frequency;
    QLabel* m_imageFrequency;
    QLabel* m_serdFrequency;
    QLabel* m_imageSize;
    std::array<float, SAMPLES> m_imageSamples{};
    unsigned m_nextSample = 0;
};

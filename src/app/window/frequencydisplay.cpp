/*
 * Shows four measured values as a row of labels and refreshes them by polling. The constructor
 * builds the labels and starts a repeating timer that the widget owns; each tick reads the values
 * from TesView, stores one image rate in a ring of samples and rewrites all four texts. Until the
 * first tick, one interval after construction, the labels keep their initial zeros.
 */
#include "frequencydisplay.h"

#include "core/tesview.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

QLabel* rateLabel(QWidget* parent, const char* name, const QString& text, const QString& tip)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setToolTip(tip);
    return label;
}

} // namespace

FrequencyDisplay::FrequencyDisplay(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_imageSize = rateLabel(this, "imageSize", QStringLiteral("0kB"), tr("Size of transmitted JPEG-image."));
    m_frequency = rateLabel(this, "frequency", QStringLiteral("0"), tr("Program processing frequency in Hertz."));
    m_imageFrequency =
        rateLabel(this, "imageFrequency", QStringLiteral("0"), tr("Image processing frequency in Hertz."));
    m_serdFrequency =
        rateLabel(this, "serdFrequency", QStringLiteral("0"), tr("Serial line update frequency in Hertz."));
    layout->addWidget(m_imageSize);
    for (QLabel* label : {m_frequency, m_imageFrequency, m_serdFrequency}) {
        layout->addSpacerItem(new QSpacerItem(10, 1, QSizePolicy::Minimum, QSizePolicy::Minimum));
        layout->addWidget(label);
    }
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &FrequencyDisplay::timer_timeout);
    m_timer->start(REFRESHINTERVAL);
}

// The image rate jumps with every camera frame; the mean of the last second reads steadily.
void FrequencyDisplay::timer_timeout()
{
    // Relaxed loads are enough here: each number is shown by itself, and no other data is read on
    // the strength of it.
    m_imageSamples[m_nextSample] = float(TesView::imageFrequency.load(std::memory_order_relaxed));
    // The index wraps from 4 to 0, so the next slot to be overwritten holds the oldest sample.
    m_nextSample = (m_nextSample + 1) % SAMPLES;
    float sum = 0.0f;
    for (float sample : m_imageSamples)
        sum += sample;
    // Unfilled slots count as zero, so a steady rate of 25 shows as 5, 10, 15, 20 and then 25.
    const float average = sum / float(SAMPLES);

    m_imageSize->setText(QString::number(TesView::imageSize.load(std::memory_order_relaxed) / 1000)
                         + QStringLiteral("kB"));
    m_frequency->setText(QString::number(TesView::frequency.load(std::memory_order_relaxed)));
    m_imageFrequency->setText(QString::number(static_cast<long long>(average)));
    m_serdFrequency->setText(QString::number(TesView::serdFrequency.load(std::memory_order_relaxed)));
}

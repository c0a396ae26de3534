/*
 * Builds the generator's page and carries slider moves to the block. Each slider slot first sets
 * the block, then rereads its derived values into the labels, redraws the preview and marks the
 * dialog as edited. The block is the only holder of the settings; the sliders carry indices and
 * step counts, while the labels show what these yield.
 */
#include "siggendialog.h"

#include "siggen.h"
#include "siggenplotter.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>

SiggenDialog::SiggenDialog(DialogView* view, Siggen* block) : NodeDialog(view, block, {}), m_node(block) {}

// Adds caption, value label and slider as one grid row, handing the label back through valueLabel.
// The slider still has its default range, which the caller must set.
QSlider* SiggenDialog::addRow(QWidget* content, int row, const QString& caption, QLabel** valueLabel,
                              const char* labelName)
{
    // The cast is unchecked, so content must already have a QGridLayout when this is called.
    auto* grid = static_cast<QGridLayout*>(content->layout());
    grid->addWidget(new QLabel(caption, content), row, 0);
    *valueLabel = new QLabel(content);
    (*valueLabel)->setObjectName(QString::fromLatin1(labelName));
    grid->addWidget(*valueLabel, row, 1);
    auto* slider = new QSlider(Qt::Horizontal, content);
    grid->addWidget(slider, row, 2);
    return slider;
}

// The sliders are connected only once every widget holds its value, so building runs no slot.
QWidget* SiggenDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    content->setMinimumSize(200, 200);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);
    m_plotter = new SiggenPlotter(content, m_node);
    grid->addWidget(m_plotter, 0, 0, 1, 3);
    m_ampSlider = addRow(content, 1, QStringLiteral("A:"), &m_ampValueLabel, "amp_lCDNumber");
    m_freqSlider = addRow(content, 2, QStringLiteral("f:"), &m_freqValueLabel, "freq_lCDNumber");
    m_freqSlider->setObjectName(QStringLiteral("freq_slider"));
    m_pwSlider = addRow(content, 3, QStringLiteral("PW:"), &m_pwValueLabel, "pw_lCDNumber");
    m_pwSlider->setObjectName(QStringLiteral("pw_slider"));

    const SiggenSettings s = m_node->settings();
    // Each range is set before its value, since a slider clamps the value to the range it has at
    // that moment.
    m_ampSlider->setRange(0, SiggenSettings::MAXAMPINDEX);
    // An index from a file above 12 shows as 12 here, but the block keeps its own until the slider
    // is moved.
    m_ampSlider->setValue(s.ampIndex);
    m_freqSlider->setRange(0, int(SiggenSettings::FREQUENCIES) - 1);
    m_freqSlider->setValue(int(s.freqIndex));
    // Starts at 1, so the slider cannot select a pulse of zero length.
    m_pwSlider->setRange(1, int(s.pwMaxSteps));
    m_pwSlider->setValue(s.pwSteps);
    showValues();
    setPulseWidthEnabled(m_node->getDescriptor().getSubType() == Siggen::SQUARE);

    connect(m_ampSlider, &QSlider::valueChanged, this, &SiggenDialog::amp_slider_valueChanged);
    connect(m_freqSlider, &QSlider::valueChanged, this, &SiggenDialog::freq_slider_valueChanged);
    connect(m_pwSlider, &QSlider::valueChanged, this, &SiggenDialog::pw_slider_valueChanged);
    connect(this, &NodeDialog::subTypeChanged, this, &SiggenDialog::subTypeChanged_Slot);
    return content;
}

void SiggenDialog::showValues()
{
    // Reads the block rather than the sliders, so amplitude index 7 appears as 20.
    const SiggenSettings s = m_node->settings();
    m_ampValueLabel->setText(QString::number(double(s.amplitude), 'g', 6));
    m_freqValueLabel->setText(QString::number(double(s.frequency), 'g', 6));
    m_pwValueLabel->setText(QString::number(s.pulseWidth));
}

// Only the square wave uses the pulse width, so the row is greyed out for the others.
void SiggenDialog::setPulseWidthEnabled(bool on)
{
    m_pwSlider->setEnabled(on);
    m_pwValueLabel->setEnabled(on);
}

void SiggenDialog::amp_slider_valueChanged(int value)
{
    m_node->setAmpIndex(value);
    showValues();
    m_plotter->refreshPixmap();
    setEdited();
}

// A lower maximum lowers the slider's value first, which sets the step count through its own
// signal; the pulse width is then recomputed with the new step for the same count.
void SiggenDialog::freq_slider_valueChanged(int value)
{
    m_node->setFreqIndex(unsigned(value));
    // Going from 0.5 Hz with 9 steps to 2 Hz lowers the maximum to 4. The slider drops to 4, its
    // slot stores that count, and the pulse becomes 400 ms, within the 500 ms period.
    m_pwSlider->setMaximum(int(m_node->settings().pwMaxSteps));
    pw_slider_valueChanged(m_node->settings().pwSteps);
    showValues();
    m_plotter->refreshPixmap();
    setEdited();
}

void SiggenDialog::pw_slider_valueChanged(int value)
{
    m_node->setPwSteps(value);
    showValues();
    m_plotter->refreshPixmap();
    setEdited();
}

void SiggenDialog::subTypeChanged_Slot(int subType)
{
    setPulseWidthEnabled(subType == Siggen::SQUARE);
    // The plotter takes the wave from the block, not from subType, so the block must already have
    // its new sub type when this slot runs.
    m_plotter->refreshPixmap();
}

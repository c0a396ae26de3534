#pragma once

#include "nodedialog.h"

class QLabel;
class QSlider;
class Siggen;
class SiggenPlotter;

// The generator's amplitude, frequency and pulse width on three sliders above a preview of one
// period. Changes act on the running program from its next cycle.
class SiggenDialog : public NodeDialog
{
    Q_OBJECT

public:
    SiggenDialog(DialogView* view, Siggen* block);

    SiggenPlotter* plotter() const { return m_plotter; }
    QSlider* ampSlider() const { return m_ampSlider; }
    QSlider* freqSlider() const { return m_freqSlider; }
    QSlider* pwSlider() const { return m_pwSlider; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void subTypeChanged_Slot(int subType);
    void freq_slider_valueChanged(int value);
    void amp_slider_valueChanged(int value);
    void pw_slider_valueChanged(int value);

private:
    QSlider* addRow(QWidget* content, int row, const QString& caption, QLabel** valueLabel, const char* labelName);
    void showValues();
    void setPulseWidthEnabled(bool on);

    SiggenPlotter* m_plotter = nullptr;
    Siggen* m_node;
    QSlider* m_ampSlider = nullptr;
    QLabel* m_ampValueLabel = nullptr;
    QSlider* m_freqSlider = nullptr;
    QLabel* m_freqValueLabel = nullptr;
    QSlider* m_pwSlider = nullptr;
    QLabel* m_pwValueLabel = nullptr;
};

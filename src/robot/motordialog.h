#pragma once

#include "nodedialog.h"

class Motor;
class QComboBox;
class QCheckBox;
class QGridLayout;
class QLabel;
class QSlider;

// The motor block's settings: which motor, the three controller gains in steps of 1/255 and
// whether every program start takes a new zero point for the position.
class MotorDialog : public NodeDialog
{
    Q_OBJECT

public:
    enum Gain { KP, KI, KD };

    MotorDialog(DialogView* view, Motor* block);

    QComboBox* motorList() const { return m_motorList; }
    QSlider* slider(Gain g) const { return m_sliders[g]; }
    QLabel* valueLabel(Gain g) const { return m_values[g]; }
    QCheckBox* resetOnStartBox() const { return m_resetOnStart; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void diChanged_Slot(int index);
    void kpChanged(int position);
    void kiChanged(int position);
    void kdChanged(int position);
    void resetOnStartToggled(bool on);

private:
    void addGainRow(QGridLayout* grid, Gain g, const QString& name, int maximum, float gain);
    // The gain a slider position stands for, shown in its label; false once the block is gone.
    bool showGain(Gain g, int position);

    Motor* m_block;
    QComboBox* m_motorList = nullptr;
    QSlider* m_sliders[3] = {};
    QLabel* m_values[3] = {};
    QCheckBox* m_resetOnStart = nullptr;
};

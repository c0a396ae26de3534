/*
 * Lets the user edit a Motor block: its motor number, three gains and reset on start.
 * createCustomWidget fills the controls from the block and only then connects them. From there
 * each change runs through a slot that checks node(), marks the dialog edited and calls the
 * block's setter. The three gain slots share showGain for the check, the label and the mark.
 */
#include "motordialog.h"

#include "motor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSlider>

MotorDialog::MotorDialog(DialogView* view, Motor* block) : NodeDialog(view, block, {}), m_block(block) {}

// Every control shows the block's value before it is connected, so building the page changes
// nothing.
QWidget* MotorDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);
    m_motorList = new QComboBox(content);
    m_motorList->addItems(Motor::choices());
    // The list has four entries, so a motor number of 4 or more from a file shows as " --- ",
    // while the block keeps its number until the user picks an entry.
    m_motorList->setCurrentIndex(m_block->motor() < unsigned(m_motorList->count()) ? int(m_block->motor()) : 0);
    grid->addWidget(m_motorList, 0, 0, 1, 3);
    // A slider step is 1/255, so 255 lets kp reach 1.0, while 51 limits ki and kd to 0.2.
    addGainRow(grid, KP, tr("kp="), 255, m_block->kp());
    addGainRow(grid, KI, tr("ki="), 51, m_block->ki());
    addGainRow(grid, KD, tr("kd="), 51, m_block->kd());
    //: Bei Start auf Null setzen
    m_resetOnStart = new QCheckBox(tr("Reset on start"), content);
    m_resetOnStart->setChecked(m_block->resetOnStart());
    grid->addWidget(m_resetOnStart, 4, 0, 1, 3);

    // activated reports only choices made by the user, not index changes made by code.
    connect(m_motorList, &QComboBox::activated, this, &MotorDialog::diChanged_Slot);
    connect(m_sliders[KP], &QSlider::valueChanged, this, &MotorDialog::kpChanged);
    connect(m_sliders[KI], &QSlider::valueChanged, this, &MotorDialog::kiChanged);
    connect(m_sliders[KD], &QSlider::valueChanged, this, &MotorDialog::kdChanged);
    connect(m_resetOnStart, &QCheckBox::toggled, this, &MotorDialog::resetOnStartToggled);
    return content;
}

// A gain from a file may lie beyond the slider: the slider stops at its end, the block keeps the
// gain until the slider moves.
void MotorDialog::addGainRow(QGridLayout* grid, Gain g, const QString& name, int maximum, float gain)
{
    QWidget* content = grid->parentWidget();
    const int row = 1 + int(g);
    grid->addWidget(new QLabel(name, content), row, 0);
    m_values[g] = new QLabel(Motor::gainText(gain), content);
    grid->addWidget(m_values[g], row, 1);
    m_sliders[g] = new QSlider(Qt::Horizontal, content);
    // The range must be set before the value: a new slider ends at 99 and would cut 229 down to
    // that.
    m_sliders[g]->setRange(0, maximum);
    m_sliders[g]->setValue(Motor::sliderFromGain(gain));
    grid->addWidget(m_sliders[g], row, 2);
}

// Returns false when node() is null, which keeps the calling slot from touching m_block. The label
// is computed from the slider position, because the block receives the new gain only after this
// returns.
bool MotorDialog::showGain(Gain g, int position)
{
    if (!node())
        return false;
    m_values[g]->setText(Motor::gainText(Motor::gainFromSlider(position)));
    setEdited();
    return true;
}

void MotorDialog::diChanged_Slot(int index)
{
    if (!node())
        return;
    // The list index is the motor number itself, with 0 for " --- " and 2 for Motor 2.
    m_block->setMotor(unsigned(index));
    setEdited();
}

void MotorDialog::kpChanged(int position)
{
    if (showGain(KP, position))
        m_block->setKp(Motor::gainFromSlider(position));
}

void MotorDialog::kiChanged(int position)
{
    if (showGain(KI, position))
        m_block->setKi(Motor::gainFromSlider(position));
}

void MotorDialog::kdChanged(int position)
{
    if (showGain(KD, position))
        m_block->setKd(Motor::gainFromSlider(position));
}

void MotorDialog::resetOnStartToggled(bool on)
{
    if (!node())
        return;
    setEdited();
    m_block->setResetOnStart(on);
}

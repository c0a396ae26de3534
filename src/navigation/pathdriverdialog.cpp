/*
 * Builds one row per setting and passes each change straight to the block. A box's valueChanged
 * reaches its slot, the slot names the matching setter, and store calls it and marks the program
 * as edited. Nothing is collected for an OK button, so a running program works with the new value
 * from its next step.
 */
#include "pathdriverdialog.h"

#include "constantspinbox.h"
#include "pathdriver.h"

#include <QGridLayout>
#include <QLabel>

PathDriverDialog::PathDriverDialog(DialogView* view, PathDriver* block) : NodeDialog(view, block, {}), m_block(block) {}

// Each box gets its value before it is connected, so building the page changes nothing.
void PathDriverDialog::addRow(QGridLayout* layout, const char* key, const QString& label, QSpinBox* box, int value,
                              int maximum, Slot slot)
{
    // A new QGridLayout already counts one row, so the first setting lands in row 1 and every call
    // appends below the last.
    const int row = layout->rowCount();
    box->setObjectName(QLatin1String(key));
    // The range comes before the value, because a QSpinBox starts with 0 to 99 and would cut a
    // vmax of 400 to 99.
    box->setRange(0, maximum);
    box->setValue(value);
    layout->addWidget(new QLabel(label, layout->parentWidget()), row, 0);
    layout->addWidget(box, row, 1);
    connect(box, &QSpinBox::valueChanged, this, slot);
}

QWidget* PathDriverDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QGridLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    const PathDriver::Settings s = m_block->settings();
    // The box holds whole numbers, so a fraction in the block is not shown. The block keeps it
    // until the box is changed.
    addRow(layout, "vmax", tr("vmax:"), new QSpinBox(content), int(s.vMax), 10000,
           &PathDriverDialog::on_vmax_valueChanged);
    addRow(layout, "omegamax", tr("omegamax:"), new QSpinBox(content), int(s.omegaMax), 10000,
           &PathDriverDialog::on_omegamax_valueChanged);
    // The four gains are shown as stored, in thousandths: 900 stands for 0.9, and the maximum of
    // 1000 for a gain of 1.
    addRow(layout, "kp", tr("kp:"), new ConstantSpinBox(content), s.kp, 1000, &PathDriverDialog::on_kp_valueChanged);
    addRow(layout, "ki", tr("ki:"), new ConstantSpinBox(content), s.ki, 1000, &PathDriverDialog::on_ki_valueChanged);
    addRow(layout, "kp_omega", tr("kp omega:"), new ConstantSpinBox(content), s.kpOmega, 1000,
           &PathDriverDialog::on_kp_omega_valueChanged);
    addRow(layout, "ki_omega", tr("ki omega:"), new ConstantSpinBox(content), s.kiOmega, 1000,
           &PathDriverDialog::on_ki_omega_valueChanged);
    //: Begrenzung des I-Anteils (Abstand):
    addRow(layout, "i_ignore_distance", tr("Integral action limitation distance:"), new QSpinBox(content),
           s.iIgnoreDistance, 10000, &PathDriverDialog::on_i_ignore_distance_valueChanged);
    //: Begrenzung des I-Anteils (Winkel):
    addRow(layout, "i_ignore_angle", tr("Integral action limitation angle:"), new QSpinBox(content), s.iIgnoreAngle,
           180, &PathDriverDialog::on_i_ignore_angle_valueChanged);
    //: max. Beschleunigung:
    addRow(layout, "max_acceleration", tr("max acceleration:"), new QSpinBox(content), s.maxAcceleration, 1000,
           &PathDriverDialog::on_max_acceleration_valueChanged);
    return content;
}

// The settings are saved with the program, so a change after a save must be saved again.
template <typename T>
void PathDriverDialog::store(void (PathDriver::*set)(T), T value)
{
    // The pointer is null once the block is gone, and a late change is then dropped without
    // marking the program.
    if (!m_block)
        return;
    (m_block.data()->*set)(value);
    setEdited();
}

void PathDriverDialog::on_kp_valueChanged(int value)
{
    store(&PathDriver::setKp, value);
}

void PathDriverDialog::on_ki_valueChanged(int value)
{
    store(&PathDriver::setKi, value);
}

void PathDriverDialog::on_kp_omega_valueChanged(int value)
{
    store(&PathDriver::setKpOmega, value);
}

void PathDriverDialog::on_ki_omega_valueChanged(int value)
{
    store(&PathDriver::setKiOmega, value);
}

void PathDriverDialog::on_omegamax_valueChanged(int value)
{
    // T is deduced from the setter and from the value and must agree, so the int has to become a
    // float here.
    store(&PathDriver::setOmegaMax, float(value));
}

// Typing counts as it goes: with QSpinBox's default keyboard tracking, entering 400 in an empty
// box hands over 4, 40 and 400 in turn.
void PathDriverDialog::on_vmax_valueChanged(int value)
{
    store(&PathDriver::setVMax, float(value));
}

// At 0 any distance clears the position sums, which switches their integral part off.
void PathDriverDialog::on_i_ignore_distance_valueChanged(int value)
{
    store(&PathDriver::setIIgnoreDistance, value);
}

// At 180 the angle sum is never cleared for size, as the wrapped error cannot exceed 180.
void PathDriverDialog::on_i_ignore_angle_valueChanged(int value)
{
    store(&PathDriver::setIIgnoreAngle, value);
}

// The value is the largest change of vx and vy per cycle, so 0 holds both at their present values.
void PathDriverDialog::on_max_acceleration_valueChanged(int value)
{
    store(&PathDriver::setMaxAcceleration, value);
}

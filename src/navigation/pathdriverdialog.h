#pragma once

#include "nodedialog.h"

#include <QPointer>

class PathDriver;
class QGridLayout;
class QSpinBox;

// The path driver's settings, changed while the program may run; each change is saved with the program.
class PathDriverDialog : public NodeDialog
{
    Q_OBJECT

public:
    PathDriverDialog(DialogView* view, PathDriver* block);

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void on_kp_valueChanged(int value);
    void on_ki_valueChanged(int value);
    void on_kp_omega_valueChanged(int value);
    void on_ki_omega_valueChanged(int value);
    void on_omegamax_valueChanged(int value);
    void on_vmax_valueChanged(int value);
    void on_i_ignore_distance_valueChanged(int value);
    void on_i_ignore_angle_valueChanged(int value);
    void on_max_acceleration_valueChanged(int value);

private:
    using Slot = void (PathDriverDialog::*)(int);
    template <typename T>
    void store(void (PathDriver::*set)(T), T value);
    void addRow(QGridLayout* layout, const char* key, const QString& label, QSpinBox* box, int value, int maximum,
                Slot slot);

    // A program's blocks go before its dialog area.
    QPointer<PathDriver> m_block;
};

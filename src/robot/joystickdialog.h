#pragma once

#include "nodedialog.h"

#include <QList>

class Joystick;
class QComboBox;

// The game controller block's page: a device list and one control list per output (A: to E:).
// This platform reads no device, so the device list holds " --- " alone, the control lists stay
// empty and choosing changes nothing; the block keeps the settings a file brought.
class JoystickDialog : public NodeDialog
{
    Q_OBJECT

public:
    JoystickDialog(DialogView* view, Joystick* block);

    QComboBox* deviceList() const { return m_devices; }
    QList<QComboBox*> controlLists() const { return m_controls; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private:
    Joystick* m_block;
    QComboBox* m_devices = nullptr;
    QList<QComboBox*> m_controls;
};

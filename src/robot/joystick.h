#pragma once

#include "nodes/statenode.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class ValueSlot;

// The palette's game controller block (main type 9). This platform gives it no device: its
// outputs A to E stay 0 and its inputs fx and fy are read but used for nothing. The device
// number and, per output, a control kind and number are kept and saved unchanged, so that a
// program written where a controller was attached keeps its settings.
//
// Its dialog (a device list and one control list per output, with nothing to choose) has no
// setting to change.
class Joystick : public StateNode
{
    Q_OBJECT

public:
    struct ControlDescriptor
    {
        int kind = 0;
        unsigned number = 0;
        bool operator==(const ControlDescriptor&) const = default;
    };

    Joystick(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // No device to open here.
    void setJoystick(int) {}
    int deviceNumber() const { return m_device; }
    QList<ControlDescriptor> controls() const { return m_controls; }
    // The dialog's device list: no device, so " --- " alone.
    static QStringList deviceChoices();

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customReset() override;
    void customRead() override;

private:
    ValueSlot* const m_slotFx;
    ValueSlot* const m_slotFy;
    // Parameters change in the GUI thread only, while the program thread never reads them.
    QList<ControlDescriptor> m_controls;
    int m_device = -1;
    float m_fx = 0.0f;
    float m_fy = 0.0f;
};

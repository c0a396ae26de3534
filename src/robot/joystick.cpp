/*
 * Keeps a device number and one kind and number pair per output, and moves them between the block
 * and a string map. setParams and saveParams share the keys joyNumber, t0, n0, t1, n1 and so on,
 * so what one writes the other can read back. During a run the class only copies its two inputs
 * into members, which customReset clears.
 */
#include "joystick.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

namespace {

const QString DEVICEKEY = QStringLiteral("joyNumber");

QString kindKey(int i)
{
    return QStringLiteral("t%1").arg(i);
}

QString numberKey(int i)
{
    return QStringLiteral("n%1").arg(i);
}

} // namespace

// m_controls gets one entry per output slot, five for A to E, each starting with kind 0 and number
// 0. The loops in setParams and saveParams rely on this size.
Joystick::Joystick(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotFx(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotFy(valueSlot(this, SlotPosition_t::LEFT, 1)),
      m_controls(int(descriptor().numRightSlots()))
{}

NodeDescriptor Joystick::descriptor()
{
    static const NodeDescriptor type = BlockType(9, QObject::tr("Joystick"))
                                           .subType(QObject::tr("Joystick"), QStringLiteral("joystick.png"))
                                           .input(QObject::tr("fx"))
                                           .input(QObject::tr("fy"))
                                           .output(QObject::tr("A"))
                                           .output(QObject::tr("B"))
                                           .output(QObject::tr("C"))
                                           .output(QObject::tr("D"))
                                           .output(QObject::tr("E"))
                                           .build();
    return type;
}

QStringList Joystick::deviceChoices()
{
    return {QStringLiteral(" --- ")};
}

// Every key counts, present or not: a missing or unreadable text is 0 (also the device number).
void Joystick::setParams(QMap<QString, QString> params)
{
    // The initial -1 lasts only until the first call: a map without joyNumber makes the device
    // number 0, and saveParams then writes 0.
    m_device = params.value(DEVICEKEY).toInt(nullptr, 10);
    for (int i = 0; i < m_controls.size(); ++i) {
        m_controls[i].kind = params.value(kindKey(i)).toInt(nullptr, 10);
        // Unlike the kind, the number cannot be negative: toUInt rejects a text such as -1 and
        // gives 0.
        m_controls[i].number = params.value(numberKey(i)).toUInt(nullptr, 10);
    }
}

QMap<QString, QString> Joystick::saveParams()
{
    QMap<QString, QString> params;
    params[DEVICEKEY] = QString::number(m_device);
    for (int i = 0; i < m_controls.size(); ++i) {
        params[kindKey(i)] = QString::number(m_controls[i].kind);
        params[numberKey(i)] = QString::number(m_controls[i].number);
    }
    return params;
}

void Joystick::customReset()
{
    m_fx = 0.0f;
    m_fy = 0.0f;
}

void Joystick::customRead()
{
    m_fx = m_slotFx->getFloat();
    m_fy = m_slotFy->getFloat();
}

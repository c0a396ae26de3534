/*
 * Runs one motor of the robot from a program block. In each cycle customRead fetches the slots and
 * the robot's readings into members, and customWrite sends the requests and fills the outputs from
 * those members. The motor number, gains and reset flag are atomics, because the GUI thread sets
 * them while the program thread runs. setParams and saveParams carry the same settings to and from
 * a file, and customReset prepares the zero point for a new run.
 */
#include "motor.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"
#include "numberedpicture.h"
#include "robotio.h"
#include "truncation.h"

#include <QObject>

namespace {

const QString MOTORKEY = QStringLiteral("motor");

} // namespace

Motor::Motor(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotVelocity(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotPriority(valueSlot(this, SlotPosition_t::LEFT, 1)),
      m_slotResetPosition(valueSlot(this, SlotPosition_t::LEFT, 2)),
      m_slotBrake(valueSlot(this, SlotPosition_t::LEFT, 3)),
      m_slotActualVelocity(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      m_slotPosition(valueSlot(this, SlotPosition_t::RIGHT, 1)),
      m_slotCurrent(valueSlot(this, SlotPosition_t::RIGHT, 2))
{}

NodeDescriptor Motor::descriptor()
{
    static const NodeDescriptor type = BlockType(14, QObject::tr("Motor"))
                                           .subType(QObject::tr("Motor"), QStringLiteral("motor.png"))
                                           .input(QObject::tr("set velocity [rpm]"))
                                           .input(QObject::tr("priority"), 1.0f)
                                           .input(QObject::tr("reset position"))
                                           .input(QObject::tr("Brake"))
                                           .output(QObject::tr("actual velocity [rpm]"))
                                           .output(QObject::tr("actual position"))
                                           .output(QObject::tr("motor current [A]"))
                                           .build();
    return type;
}

void Motor::setMotor(unsigned n)
{
    m_motor.store(n, std::memory_order_relaxed);
    // Number 0 brings back the plain picture; another number is put on the empty motor picture, so
    // the block shows which motor it drives.
    if (n == 0)
        Node::setPixmap(QStringLiteral("motor.png"), true);
    else
        Node::setPixmap(numberedPicture(QStringLiteral("motor_empty.png"), n, Qt::AlignRight | Qt::AlignVCenter));
}

QStringList Motor::choices()
{
    QStringList list{QStringLiteral(" --- ")};
    for (unsigned n = 1; n <= NUMMOTORS; ++n)
        list << tr("Motor %1").arg(n);
    return list;
}

float Motor::gainFromSlider(int position)
{
    return float(position) * 0.003921569f;
}

int Motor::sliderFromGain(float gain)
{
    // The slider cannot hold every gain: the default 0.9 gives 229, and gainFromSlider(229) is
    // about 0.898. Converting there and back may therefore change a gain.
    return truncateToInt(double(gain) * 255.0);
}

QString Motor::gainText(float gain)
{
    return QString::number(double(gain), 'f', 3);
}

void Motor::setParams(QMap<QString, QString> params)
{
    bool ok = false;
    const unsigned n = params.value(MOTORKEY).toUInt(&ok, 10);
    // A missing or unreadable motor number leaves the present motor in place.
    if (ok)
        setMotor(n);
    // Without a motor the other keys are ignored and the gains and reset flag keep their values.
    // saveParams matches this by writing the motor number alone.
    if (motor() == 0)
        return;
    std::atomic<float>* const gains[] = {&m_kp, &m_ki, &m_kd};
    const char* const keys[] = {"kp", "ki", "kd"};
    for (int i = 0; i < 3; ++i) {
        const float gain = params.value(QLatin1String(keys[i])).toFloat(&ok);
        // A gain that is missing or unreadable keeps its present value, whereas a missing
        // resetOnStart below switches the flag off.
        if (ok)
            gains[i]->store(gain, std::memory_order_relaxed);
    }
    const unsigned resetFlag = params.value(QStringLiteral("resetOnStart")).toUInt(&ok, 10);
    setResetOnStart(ok && resetFlag != 0);
}

QMap<QString, QString> Motor::saveParams()
{
    QMap<QString, QString> params;
    params[MOTORKEY] = QString::number(motor());
    if (motor() == 0)
        return params;
    // Six significant digits hide the float's rounding: 0.9f widens to about 0.89999998 but is
    // saved as 0.9.
    params[QStringLiteral("kp")] = QString::number(double(kp()), 'g', 6);
    params[QStringLiteral("ki")] = QString::number(double(ki()), 'g', 6);
    params[QStringLiteral("kd")] = QString::number(double(kd()), 'g', 6);
    // This is the brake input last seen by customRead. setParams does not take the key back, since
    // the slot sets the value again in the next read.
    params[QStringLiteral("brake")] =
        m_brake.load(std::memory_order_relaxed) ? QStringLiteral("1") : QStringLiteral("0");
    params[QStringLiteral("resetOnStart")] = resetOnStart() ? QStringLiteral("1") : QStringLiteral("0");
    return params;
}

// At every program start: with reset on start the next read takes a new zero point.
void Motor::customReset()
{
    // With reset on start switched off the zero point stays 0, and the output shows the negated
    // robot position unshifted.
    m_startPosition = 0;
    m_startTaken = false;
}

void Motor::customRead()
{
    // Loaded once, so the whole pass works on one motor even if the GUI thread chooses another
    // meanwhile.
    const unsigned n = motor();
    RobotIo* io = RobotIo::instance();
    // Velocity and current go to 0 here, but the position and its zero point are left as they are.
    if (n == 0 || !io) {
        m_actualVelocity = 0;
        m_current = 0;
        return;
    }
    const unsigned k = n - 1;
    m_setVelocity = truncateToInt(m_slotVelocity->getFloat());
    m_priority = truncateToInt(m_slotPriority->getFloat());
    m_resetPosition = m_slotResetPosition->getBool();
    m_brake.store(m_slotBrake->getBool(), std::memory_order_relaxed);
    m_actualVelocity = truncateToInt(io->actualVelocity(k));
    m_current = truncateToInt(io->motorCurrent(k));
    // Negated in 64 bits: the counter may stand at INT_MIN.
    m_position = truncateToInt(-double(io->position(k)));
    // The first read with a motor and a robot sets the zero point. If the robot reports -500,
    // m_position and the zero point are both 500 and the output is 0; a later -620 gives 620 - 500
    // = 120.
    if (resetOnStart() && !m_startTaken) {
        m_startPosition = m_position;
        m_startTaken = true;
    }
}

void Motor::customWrite()
{
    const unsigned n = motor();
    RobotIo* io = RobotIo::instance();
    if (n != 0 && io) {
        const unsigned k = n - 1;
        // While braking, neither velocity nor gains are sent. The position reset below goes out in
        // both cases, with true or false.
        if (m_brake.load(std::memory_order_relaxed)) {
            io->setBrake(k, true);
        } else {
            io->addVelocity(k, float(m_setVelocity), float(m_priority));
            io->setKp(k, kp());
            io->setKi(k, ki());
            io->setKd(k, kd());
        }
        io->resetPosition(k, m_resetPosition);
    }
    m_slotActualVelocity->setValue(float(m_actualVelocity));
    // Subtracted as double because the difference of two ints may not fit an int: 2000000000 minus
    // -2000000000 is 4000000000.
    m_slotPosition->setValue(float(double(m_position) - double(m_startPosition)));
    m_slotCurrent->setValue(float(m_current));
}

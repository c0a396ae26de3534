/*
 * Converts between robot velocity and wheel speeds in both directions, independently of each
 * other. A cycle's inputs are copied into members by the read pass, converted by the step and put
 * on the outputs by the write pass, so the three must run in that order. The static conversions
 * keep no state and can be used without a block.
 */
#include "omnidrive.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

#include <cmath>

namespace {

constexpr double HALFSQRT3 = 0.8660254037844386;
constexpr double SQRT3 = 1.7320508075688772;

} // namespace

Omnidrive::Omnidrive(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType)
{
    // The same index addresses matching slots on all four sides, in the order descriptor() lists
    // them.
    for (unsigned i = 0; i < 3; ++i) {
        m_setInputs[i] = valueSlot(this, SlotPosition_t::LEFT, i);
        m_wheelOutputs[i] = valueSlot(this, SlotPosition_t::RIGHT, i);
        m_measuredInputs[i] = valueSlot(this, SlotPosition_t::TOP, i);
        m_velocityOutputs[i] = valueSlot(this, SlotPosition_t::BOTTOM, i);
    }
    customReset();
}

NodeDescriptor Omnidrive::descriptor()
{
    static const NodeDescriptor type =
        //: Omniantrieb
        BlockType(18, QObject::tr("Omnidrive"))
            .subType(QObject::tr("Omnidrive"), QStringLiteral("omnidrive.png"))
            .input(QObject::tr("vx set [mm/s]"))
            .input(QObject::tr("vy set [mm/s]"))
            .input(QObject::tr("omega set [deg/s]"))
            .output(QObject::tr("v1 set [rpm]"))
            .output(QObject::tr("v2 set [rpm]"))
            .output(QObject::tr("v3 set [rpm]"))
            .topInput(QObject::tr("v1 [rpm]"))
            .topInput(QObject::tr("v2 [rpm]"))
            .topInput(QObject::tr("v3 [rpm]"))
            .bottomOutput(QObject::tr("vx [mm/s]"))
            .bottomOutput(QObject::tr("vy [mm/s]"))
            .bottomOutput(QObject::tr("omega [deg/s]"))
            .build();
    return type;
}

Omnidrive::Wheels Omnidrive::wheelsFor(const Velocity& set)
{
    const double vx = set.x, vy = set.y;
    // Rotation adds the same rim speed to each wheel: 360 deg/s is one turn per second, hence U
    // mm/s.
    const double r = double(set.omega) * U / 360.0;
    // For vy = 100 mm/s alone, the wheels get about 191, -382 and 191 rpm.
    return {float((-HALFSQRT3 * vx + 0.5 * vy + r) * K), float((0.0 * vx - 1.0 * vy + r) * K),
            float((HALFSQRT3 * vx + 0.5 * vy + r) * K)};
}

Omnidrive::Velocity Omnidrive::velocityFor(const Wheels& measured)
{
    const double m1 = measured.v1, m2 = measured.v2, m3 = measured.v3;
    // In m3 - m1 the vy and rotation shares cancel, which leaves sqrt(3) * vx * K.
    const float vx = float((m3 - m1) / SQRT3 / K);
    // The mean of m1 and m3 holds vy / 2 plus rotation and m2 holds -vy plus rotation, so their
    // difference is 1.5 * vy * K. With 191, -382 and 191 rpm this gives back about 100 mm/s.
    const float vy = float((m1 + (m3 - m1) * double(0.5f) - m2) * double(0.6666667f) / K);
    // m2 / K is the rotation share minus vy, so adding vy leaves the rim speed alone. This needs
    // vy to be computed first.
    const float omega = float((double(vy) + m2 / K) * 360.0 / U);
    return {vx, vy, omega};
}

float Omnidrive::wrappedRotation(float omega)
{
    // In double, so that rates beyond the integer range wrap too instead of overflowing.
    const double whole = std::floor(double(omega));
    // The floor makes the fraction non-negative even for negative rates: 725.25 gives 5 + 0.25 =
    // 5.25, and -725.25 gives -6 + 0.75 = -5.25.
    const float fraction = float(double(omega) - whole);
    return float(std::fmod(whole, 360.0)) + fraction;
}

void Omnidrive::customReset()
{
    m_set = {};
    m_wheels = {};
    m_measured = {};
    m_velocity = {};
}

void Omnidrive::customRead()
{
    m_set = {m_setInputs[0]->getFloat(), m_setInputs[1]->getFloat(), m_setInputs[2]->getFloat()};
    m_measured = {m_measuredInputs[0]->getFloat(), m_measuredInputs[1]->getFloat(), m_measuredInputs[2]->getFloat()};
}

int Omnidrive::customStep()
{
    m_wheels = wheelsFor(m_set);
    m_velocity = velocityFor(m_measured);
    return 0;
}

void Omnidrive::customWrite()
{
    m_wheelOutputs[0]->setValue(m_wheels.v1);
    m_wheelOutputs[1]->setValue(m_wheels.v2);
    m_wheelOutputs[2]->setValue(m_wheels.v3);
    m_velocityOutputs[0]->setValue(m_velocity.x);
    m_velocityOutputs[1]->setValue(m_velocity.y);
    m_velocityOutputs[2]->setValue(wrappedRotation(m_velocity.omega));
}

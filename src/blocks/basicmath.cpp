/*
 * Divides two inputs or takes their integer remainder, with defined results for a zero divisor.
 * customRead copies both inputs, customStep computes m_result by sub-type and customWrite hands it
 * out, so a new input reaches the output only when they run in that order. divide and modulo are
 * static and use no block state.
 */
#include "basicmath.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

#include <cfloat>
#include <cmath>
#include <cstdint>

BasicMath::BasicMath(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotI1(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotI2(valueSlot(this, SlotPosition_t::LEFT, 1)),
      m_slotO1(valueSlot(this, SlotPosition_t::RIGHT, 0))
{
    customReset();
}

NodeDescriptor BasicMath::descriptor()
{
    // subType is given no number, so the order of these two calls has to match DIVISION = 0 and
    // MODULO = 1.
    static const NodeDescriptor type = BlockType(15, QObject::tr("Math"))
                                           .subType(QObject::tr("Division"), QStringLiteral("basicmath_devide.png"))
                                           .subType(QObject::tr("Modulo"), QStringLiteral("basicmath_modulo.png"))
                                           .input(BlockType::inputChannel(1))
                                           .input(BlockType::inputChannel(2))
                                           .output(BlockType::outputChannel(1))
                                           .build();
    return type;
}

float BasicMath::divide(float dividend, float divisor)
{
    if (divisor != 0)
        return dividend / divisor;
    // The divisor is zero, of either sign: 5 / 0 gives FLT_MAX, -5 / 0 gives -FLT_MAX and 0 / 0
    // gives 0.
    if (dividend > 0)
        return FLT_MAX;
    return dividend == 0 ? 0.0f : -FLT_MAX;
}

float BasicMath::modulo(float dividend, float divisor)
{
    // Converting a non-finite or out-of-range float to int is undefined, and INT32_MIN % -1
    // traps on x86; every remainder by -1 is 0 anyway.
    const double a = std::trunc(double(dividend));
    const double b = std::trunc(double(divisor));
    // Compared as double, since a float cannot hold INT32_MAX and would round it to 2147483648,
    // which no longer fits.
    const auto inRange = [](double v) { return std::isfinite(v) && v >= INT32_MIN && v <= INT32_MAX; };
    // b is already truncated, so a divisor of 0.5 counts as 0 here.
    if (!inRange(a) || !inRange(b) || b == 0 || b == -1)
        return 0.0f;
    // -7.9 and 3.5 become -7 and 3, which leaves -1.
    return float(std::int32_t(a) % std::int32_t(b));
}

void BasicMath::customReset()
{
    m_in1 = m_in2 = m_result = 0;
}

void BasicMath::customRead()
{
    m_in1 = m_slotI1->getFloat();
    m_in2 = m_slotI2->getFloat();
}

int BasicMath::customStep()
{
    switch (getDescriptor().getSubType()) {
    case DIVISION:
        m_result = divide(m_in1, m_in2);
        break;
    case MODULO:
        m_result = modulo(m_in1, m_in2);
        break;
    default:
        break;
    }
    return 0;
}

void BasicMath::customWrite()
{
    m_slotO1->setValue(m_result);
}

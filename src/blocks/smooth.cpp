#include "smooth.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

#include <algorithm>

namespace {

const QString depthKey = QStringLiteral("depth");

} // namespace

Smooth::Smooth(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotI1(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotO1(valueSlot(this, SlotPosition_t::RIGHT, 0))
{
    customReset();
}

NodeDescriptor Smooth::descriptor()
{
    static const NodeDescriptor type = BlockType(27, QObject::tr("Filter"))
                                           //: Glättung
                                           .subType(QObject::tr("Smooth"), QStringLiteral("smooth.png"))
                                           .input(BlockType::inputChannel(1))
                                           .output(BlockType::outputChannel(1))
                                           .build();
    return type;
}

// A depth of 0 would average nothing, and one in the billions would hold the program thread for
// seconds in every cycle; only a file can ask for either.
void Smooth::setDepth(unsigned depth)
{
    m_depth = std::clamp(depth, MINDEPTH, MAXDEPTH);
}

// A text that is no unsigned number gives 1; a number out of range is held to 1 .. 100 and saved so.
void Smooth::setParams(QMap<QString, QString> params)
{
    bool ok = false;
    const unsigned depth = params[depthKey].toUInt(&ok, 10);
    setDepth(ok ? depth : MINDEPTH);
}

QMap<QString, QString> Smooth::saveParams()
{
    return {{depthKey, QString::number(depth(), 10)}};
}

void Smooth::customReset()
{
    m_mean = 0;
    m_values.reset(0.0f);
}

void Smooth::customRead()
{
    m_values.push(m_slotI1->getFloat());
}

// The depth is read once, so one step never mixes two depths; the sum is kept in single precision.
int Smooth::customStep()
{
    const unsigned d = depth();
    float sum = 0;
    for (unsigned age = 0; age < d; ++age)
        sum = sum + m_values.rget(age);
    m_mean = sum / float(d);
    return 0;
}

void Smooth::customWrite()
{
    m_slotO1->setValue(m_mean);
}

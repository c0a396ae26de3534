#include "counter.h"

#include "blocktype.h"
#include "nodes/maintypes.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

namespace {

const QString risingKey = QStringLiteral("countOnRisingEdge");
const QString fallingKey = QStringLiteral("countOnFallingEdge");
const QString resetOnStartKey = QStringLiteral("resetOnStart");

// Any number but 0 switches a flag on; a missing key or a text that is no number switches it off.
bool flagParam(const QString& text)
{
    return text.toUInt() != 0;
}

QString flagText(bool on)
{
    return QString::number(on ? 1 : 0);
}

} // namespace

Counter::Counter(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotInput(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotReset(valueSlot(this, SlotPosition_t::LEFT, 1)),
      m_slotOutput(valueSlot(this, SlotPosition_t::RIGHT, 0))
{
    customReset();
}

NodeDescriptor Counter::descriptor()
{
    static const NodeDescriptor type =
        //: Zähler
        BlockType(MainType::Counter, QObject::tr("Counter"))
            //: Zähler Auf
            .subType(QObject::tr("Counter up"), QStringLiteral("counter_up.png"))
            //: Zähler Ab
            .subType(QObject::tr("Counter down"), QStringLiteral("counter_down.png"))
            .input(QObject::tr("Input"))
            .input(QObject::tr("Reset"))
            .output(QObject::tr("Output"))
            .build();
    return type;
}

void Counter::setParams(QMap<QString, QString> params)
{
    setCountOnRisingEdge(flagParam(params[risingKey]));
    setCountOnFallingEdge(flagParam(params[fallingKey]));
    setResetOnStart(flagParam(params[resetOnStartKey]));
}

QMap<QString, QString> Counter::saveParams()
{
    return {{risingKey, flagText(countOnRisingEdge())},
            {fallingKey, flagText(countOnFallingEdge())},
            {resetOnStartKey, flagText(resetOnStart())}};
}

// Without resetOnStart the count carries over from the previous run.
void Counter::customReset()
{
    m_input = m_previous = m_reset = false;
    if (resetOnStart())
        m_count = 0;
}

void Counter::customRead()
{
    m_input = m_slotInput->getBool();
    m_reset = m_slotReset->getBool();
}

// While "Reset" holds the input is taken as false, so an input still true on release counts once.
int Counter::customStep()
{
    if (m_reset) {
        m_count = 0;
        m_input = false;
    } else if (countsThisCycle()) {
        m_count += getDescriptor().getSubType() == DOWN ? -1 : 1;
    }
    m_previous = m_input;
    return 0;
}

bool Counter::countsThisCycle() const
{
    if (!m_previous && m_input)
        return countOnRisingEdge();
    if (m_previous && !m_input)
        return countOnFallingEdge();
    return false;
}

void Counter::customWrite()
{
    m_slotOutput->setValue(float(m_count));
}

/*
 * Puts a user-set integer on the output slot as a float and stores it with its range. The dialog
 * changes the position while the program runs; customWrite() reads it anew on each call, so no
 * step function is needed.
 */
#include "slider.h"

#include "blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

namespace {

const QString valueKey = QStringLiteral("value");
const QString minKey = QStringLiteral("min");
const QString maxKey = QStringLiteral("max");

// A missing key or a text that is no integer gives 0.
int intParam(const QMap<QString, QString>& params, const QString& key)
{
    return params.value(key).toInt(nullptr, 10);
}

} // namespace

Slider::Slider(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType), m_slot(valueSlot(this, SlotPosition_t::RIGHT, 0))
{}

NodeDescriptor Slider::descriptor()
{
    static const NodeDescriptor type = BlockType(64, QObject::tr("Slider"))
                                           .subType(QObject::tr("Slider"), QStringLiteral("slider.png"))
                                           //: Wert
                                           .output(QObject::tr("Value"))
                                           .build();
    return type;
}

void Slider::setParams(QMap<QString, QString> params)
{
    // Missing keys replace the defaults too: without a stored maximum the upper end becomes 0, not
    // the 100 of a new block.
    m_value = intParam(params, valueKey);
    m_min = intParam(params, minKey);
    m_max = intParam(params, maxKey);
}

QMap<QString, QString> Slider::saveParams()
{
    return {{valueKey, QString::number(value(), 10)},
            {minKey, QString::number(m_min, 10)},
            {maxKey, QString::number(m_max, 10)}};
}

void Slider::customWrite()
{
    // A float holds integers exactly up to 16777216; a larger position from a file may be rounded
    // here.
    m_slot->setValue(float(value()));
}

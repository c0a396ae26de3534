/*
 * Reads the chosen sensor's voltage in each cycle and outputs it together with the sensor's
 * heading. The heading is worked out when the sensor is set, not per cycle. Loading a file and
 * choosing in the dialog both go through setDistance(), which keeps number, heading and picture in
 * step.
 */
#include "distance.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"
#include "numberedpicture.h"
#include "robotio.h"

#include <QObject>

namespace {

const QString DISTANCEKEY = QStringLiteral("distance");

} // namespace

Distance::Distance(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotValue(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      m_slotHeading(valueSlot(this, SlotPosition_t::RIGHT, 1))
{}

NodeDescriptor Distance::descriptor()
{
    static const NodeDescriptor type = BlockType(19, QObject::tr("Distance"))
                                           .subType(QObject::tr("Distance"), QStringLiteral("distance_empty.png"))
                                           .output(QObject::tr("Value [V]"))
                                           .output(QObject::tr("Heading [deg]"))
                                           .build();
    return type;
}

void Distance::setDistance(unsigned n)
{
    // Sensor 1 gives heading 0 and sensor 4 gives 120 degrees.
    m_sensor.store(n, std::memory_order_relaxed);
    // In 64 bits: a number from a file may be far beyond any sensor.
    m_heading.store(int(40 * (qint64(n) - 1)), std::memory_order_relaxed);
    if (n == 0)
        Node::setPixmap(QStringLiteral("distance_empty.png"), true);
    else
        Node::setPixmap(numberedPicture(QStringLiteral("distance.png"), n, Qt::AlignRight | Qt::AlignBottom));
}

QStringList Distance::choices(unsigned sensorCount)
{
    QStringList list{QStringLiteral(" --- ")};
    // Starting at 1 after the " --- " entry makes the list position equal to the sensor number.
    for (unsigned n = 1; n <= sensorCount; ++n)
        list << tr("Distance %1").arg(n);
    return list;
}

void Distance::setParams(QMap<QString, QString> params)
{
    // A missing or non-numeric entry leaves ok false, and the block keeps the sensor it has.
    bool ok = false;
    const unsigned n = params.value(DISTANCEKEY).toUInt(&ok, 10);
    if (ok)
        setDistance(n);
}

QMap<QString, QString> Distance::saveParams()
{
    QMap<QString, QString> params;
    params[DISTANCEKEY] = QString::number(sensor());
    return params;
}

void Distance::customRead()
{
    const unsigned n = sensor();
    RobotIo* io = RobotIo::instance();
    // The number is passed on as it is, without subtracting 1; no sensor or no library reads as 0
    // volts.
    m_value = n != 0 && io ? io->distance(n) : 0.0f;
}

void Distance::customWrite()
{
    m_slotValue->setValue(m_value);
    m_slotHeading->setValue(float(heading()));
}

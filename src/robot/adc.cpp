/*
 * Samples one analog input of the robot in customRead() and puts the voltage on the output slot in
 * customWrite(). The channel number, its picture and its saving come from ChannelBlock.
 */
#include "adc.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"
#include "robotio.h"

#include <QObject>

ADC::ADC(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : ChannelBlock(program, canvas, id, descriptor() + subType, QStringLiteral("AN"),
                   {QStringLiteral("adc.png"), QStringLiteral("adc_empty.png")}),
      m_slotVolts(valueSlot(this, SlotPosition_t::RIGHT, 0))
{}

NodeDescriptor ADC::descriptor()
{
    static const NodeDescriptor type = BlockType(33, QObject::tr("ADC"))
                                           .subType(QObject::tr("Analog input"), QStringLiteral("adc.png"))
                                           .output(QObject::tr("value [V]"))
                                           .build();
    return type;
}

QStringList ADC::choices()
{
    const RobotIo* io = RobotIo::instance();
    // Without a robot library the count is 0, which leaves just the entry for no input.
    return ChannelBlock::choices(tr("AIN %1"), io ? io->numADC() : 0);
}

void ADC::customRead()
{
    const unsigned k = channel();
    const RobotIo* io = RobotIo::instance();
    // Channels count from 1 and inputs from 0: channel 3 reads input 2. The test for 0 has to come
    // first, as the unsigned k - 1 would wrap to a huge index.
    m_volts = k != 0 && io ? io->analogInput(k - 1) : 0.0f;
}

void ADC::customWrite()
{
    m_slotVolts->setValue(m_volts);
}

/*
 * Carries a port's value from the OPC client to an output slot in two steps: customRead takes it
 * into m_value, customWrite passes it on as a float.
 */
#include "opcanaloginput.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

OPCAnalogInput::OPCAnalogInput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : OpcBlock(program, canvas, id, descriptor() + subType,
               {OPCClient::ANALOGINPUTBASE, QStringLiteral("opc_analoginput_empty.png"), tr("AI Port: %1")}),
      m_output(valueSlot(this, SlotPosition_t::RIGHT, 0))
{}

NodeDescriptor OPCAnalogInput::descriptor()
{
    static const NodeDescriptor type =
        BlockType(59, QObject::tr("OPC analog input"))
            .subType(QObject::tr("OPC analog input"), QStringLiteral("opc_analoginput.png"))
            .output(QObject::tr("Value"))
            .build();
    return type;
}

void OPCAnalogInput::customRead()
{
    const OPCClient* client = OPCClient::instance();
    // Without a client the value becomes 0 rather than staying at the last one read.
    m_value = client ? client->value(portId()) : 0;
}

void OPCAnalogInput::customWrite()
{
    // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
    m_output->setValue(float(m_value));
}

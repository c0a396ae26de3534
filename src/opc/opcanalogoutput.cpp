/*
 * Takes the input slot's integer into m_value in customRead and hands it to the OPC client in
 * customWrite.
 */
#include "opcanalogoutput.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

OPCAnalogOutput::OPCAnalogOutput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : OpcBlock(program, canvas, id, descriptor() + subType,
               {OPCClient::ANALOGOUTPUTBASE, QStringLiteral("opc_analogoutput_empty.png"), tr("AO Port: %1")}),
      m_input(valueSlot(this, SlotPosition_t::LEFT, 0))
{}

NodeDescriptor OPCAnalogOutput::descriptor()
{
    // Initialised once, even when two threads make the first call together; callers get a copy.
    static const NodeDescriptor type =
        BlockType(60, QObject::tr("OPC analog output"))
            .subType(QObject::tr("OPC analog output"), QStringLiteral("opc_analogoutput.png"))
            .input(QObject::tr("Value"))
            .build();
    return type;
}

void OPCAnalogOutput::customRead()
{
    m_value = m_input->getInt();
}

void OPCAnalogOutput::customWrite()
{
    // With no client the value is not sent; m_value keeps it until the next customRead replaces
    // it.
    if (OPCClient* client = OPCClient::instance())
        client->setValue(portId(), m_value);
}

/*
 * Gathers eight input slots into one number in customRead() and hands it to the OPC client in
 * customWrite(); m_value carries it from one to the other.
 */
#include "opcdigitaloutput.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

OPCDigitalOutput::OPCDigitalOutput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : OpcBlock(program, canvas, id, descriptor() + subType,
               {OPCClient::DIGITALOUTPUTBASE, QStringLiteral("opc_digitaloutput_empty.png"), tr("DO Port: %1")})
{
    for (unsigned i = 0; i < m_bits.size(); ++i)
        m_bits[i] = valueSlot(this, SlotPosition_t::LEFT, i);
}

NodeDescriptor OPCDigitalOutput::descriptor()
{
    static const NodeDescriptor type = [] {
        BlockType t(57, QObject::tr("OPC digital output"));
        t.subType(QObject::tr("OPC digital output"), QStringLiteral("opc_digitaloutput.png"));
        for (int i = 0; i < 8; ++i)
            t.input(QObject::tr("Bit %1").arg(i));
        return t.build();
    }();
    return type;
}

// Bit 0 is the least significant; bits 8 and above stay clear.
void OPCDigitalOutput::customRead()
{
    // The loop only adds bits, so without this reset a line once set would stay set. Inputs 0 and
    // 3 on give 1 + 8 = 9.
    m_value = 0;
    for (unsigned i = 0; i < m_bits.size(); ++i) {
        if (m_bits[i]->getBool())
            m_value |= 1 << i;
    }
}

void OPCDigitalOutput::customWrite()
{
    // Without a client nothing is sent, and whether the value reached the port is not looked at.
    if (OPCClient* client = OPCClient::instance())
        client->setValue(portId(), m_value);
}

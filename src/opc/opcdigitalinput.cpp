/*
 * Reads a port of the OPC client into m_value in customRead() and spreads its low eight bits over
 * the output slots in customWrite(). The slots are fetched once, in the constructor, by the order
 * in which descriptor() adds them.
 */
#include "opcdigitalinput.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

OPCDigitalInput::OPCDigitalInput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : OpcBlock(program, canvas, id, descriptor() + subType,
               {OPCClient::DIGITALINPUTBASE, QStringLiteral("opc_digitalinput_empty.png"), tr("DI Port: %1")})
{
    for (unsigned i = 0; i < m_bits.size(); ++i)
        m_bits[i] = valueSlot(this, SlotPosition_t::RIGHT, i);
}

NodeDescriptor OPCDigitalInput::descriptor()
{
    static const NodeDescriptor type = [] {
        BlockType t(58, QObject::tr("OPC digital input"));
        t.subType(QObject::tr("OPC digital input"), QStringLiteral("opc_digitalinput.png"));
        for (int i = 0; i < 8; ++i)
            t.output(QObject::tr("Bit %1").arg(i));
        return t.build();
    }();
    return type;
}

void OPCDigitalInput::customRead()
{
    const OPCClient* client = OPCClient::instance();
    // Without a client the port reads 0, so all eight outputs go to 0.0.
    m_value = client ? client->value(portId()) : 0;
}

// Bits 8 and above have no output.
void OPCDigitalInput::customWrite()
{
    // A value of 5 (binary 101) sets outputs 0 and 2 to 1.0 and the others to 0.0.
    for (unsigned i = 0; i < m_bits.size(); ++i)
        m_bits[i]->setValue((m_value >> i) & 1 ? 1.0f : 0.0f);
}

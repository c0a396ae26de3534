#pragma once

#include "opcblock.h"

class ValueSlot;

// Puts the raw value of one analog input port of the OPC client on its output "Value" (main
// type 59).
class OPCAnalogInput : public OpcBlock
{
    Q_OBJECT

public:
    OPCAnalogInput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    void setDi(unsigned n) { setPort(n); }

protected:
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_output;
};

#pragma once

#include "opcblock.h"

class ValueSlot;

// Writes its input "Value", rounded to the nearest integer (halves away from zero), to one analog
// output port of the OPC client (main type 60), in every cycle.
class OPCAnalogOutput : public OpcBlock
{
    Q_OBJECT

public:
    OPCAnalogOutput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    void setDo(unsigned n) { setPort(n); }

protected:
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_input;
};

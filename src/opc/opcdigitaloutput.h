#pragma once

#include "opcblock.h"

#include <array>

class ValueSlot;

// Packs its eight inputs "Bit 0" ... "Bit 7" (each set from 0.5 on) into one digital output port
// of the OPC client (main type 57), sent in every cycle.
class OPCDigitalOutput : public OpcBlock
{
    Q_OBJECT

public:
    OPCDigitalOutput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    void setDo(unsigned n) { setPort(n); }

protected:
    void customRead() override;
    void customWrite() override;

private:
    std::array<ValueSlot*, 8> m_bits;
};

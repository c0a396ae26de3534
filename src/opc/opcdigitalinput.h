#pragma once

#include "opcblock.h"

#include <array>

class ValueSlot;

// Spreads the lines of one digital input port of the OPC client over its eight outputs
// "Bit 0" ... "Bit 7" as 1.0 or 0.0 (main type 58).
class OPCDigitalInput : public OpcBlock
{
    Q_OBJECT

public:
    OPCDigitalInput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    void setDi(unsigned n) { setPort(n); }

protected:
    void customRead() override;
    void customWrite() override;

private:
    std::array<ValueSlot*, 8> m_bits;
};

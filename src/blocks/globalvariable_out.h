#pragma once

#include "globalvariable.h"

class ValueSlot;

// Outputs the chosen entry of the global table (main type 55), as a Global In block of any program
// stored it last; an entry nothing has written since start-up gives 0.
class GlobalVariable_Out : public GlobalVariable
{
public:
    GlobalVariable_Out(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customWrite() override;

private:
    ValueSlot* const m_slot;
};

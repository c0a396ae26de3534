#pragma once

#include "globalvariable.h"

class ValueSlot;

// Stores its input into the chosen entry of the global table (main type 54), for Global Out blocks of
// any program to output.
class GlobalVariable_In : public GlobalVariable
{
public:
    GlobalVariable_In(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

protected:
    void customRead() override;

private:
    ValueSlot* const m_slot;
};

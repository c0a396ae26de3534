#pragma once

class Slot;
class ValueSlot;

// One input of a block as a program's read plan resolves it: a value input with the output it
// reads, the value it reads without one and its scaling, or any other slot, which reads itself.
struct NodeInput
{
    ValueSlot* value = nullptr; // null: `slot` reads itself
    Slot* slot = nullptr;
    const ValueSlot* source = nullptr; // null: the input is unconnected and reads `fallback`
    float fallback = 0.0f;
    // The value input's scale function and its parameters a-d.
    unsigned function = 0;
    float params[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

#pragma once

#include "core/vector.h"
#include "nodes/nodedescriptor.h"
#include "nodes/statenode.h"

#include <QString>

class ValueSlot;

// Builds a function-block type in the order every block's descriptor() follows: the function-block
// base, main name, program-thread bit, main type, sub-types, slots. The table of block types enters
// it in the registry. Inputs go on the left and outputs on the right, numbered per side in call
// order.
class BlockType
{
public:
    BlockType(unsigned short mainType, const QString& mainName);

    BlockType& subType(const QString& name, const QString& iconFile);
    BlockType& input(const QString& name, float defaultValue = 0.0f);
    BlockType& output(const QString& name, float defaultValue = 0.0f);
    BlockType& vectorInput(const QString& name, Vector defaultVector = Vector());
    BlockType& vectorOutput(const QString& name, Vector defaultVector = Vector());
    // The slot added last shows this name while the block has the given sub-type.
    BlockType& namedUnder(unsigned short subType, const QString& name);
    // A few blocks also take inputs on the top side and give outputs on the bottom side.
    BlockType& topInput(const QString& name, float defaultValue = 0.0f);
    BlockType& bottomOutput(const QString& name, float defaultValue = 0.0f);
    // Hands the type out.
    NodeDescriptor build() const { return m_type; }

    // The numbered channel names I1, I2 ... and O1, O2 ...
    static QString inputChannel(int number);
    static QString outputChannel(int number);

private:
    NodeDescriptor m_type;
    // Valid only until the next slot is added; namedUnder follows the slot call in the chain.
    SlotDescriptor* m_lastSlot = nullptr;
};

// The value slot with this index on a side; the block's type guarantees it exists. Blocks keep
// the slots of their fixed layout from construction on: slots are added and removed only at the
// end of a side whose channel count a dialog sets, so the slots of a fixed layout live as long as
// the block, and the cycle saves a lookup per slot.
ValueSlot* valueSlot(const Node* node, SlotPosition_t::slotposition_t side, unsigned index);

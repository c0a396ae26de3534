/*
 * Assembles a block's descriptor through chained calls that return the builder, and gives the
 * blocks helpers for channel names and slot access. The constructor starts from StateNode's
 * descriptor, and the slot methods add to it on fixed sides: inputs left or top, outputs right or
 * bottom.
 */
#include "blocktype.h"

#include "nodes/slots/valueslot.h"

#include <QObject>

BlockType::BlockType(unsigned short mainType, const QString& mainName) : m_type(StateNode::descriptor())
{
    m_type.setMainName(mainName);
    m_type.addParentType(NodeType_t::FUNCTIONBLOCK);
    m_type.setMainType(mainType);
}

BlockType& BlockType::subType(const QString& name, const QString& iconFile)
{
    m_type.addSubType(name, iconFile);
    return *this;
}

BlockType& BlockType::input(const QString& name, float defaultValue)
{
    m_lastSlot = &m_type.addValueSlot(name, IoDir_t::INPUT, SlotPosition_t::LEFT, defaultValue);
    return *this;
}

BlockType& BlockType::output(const QString& name, float defaultValue)
{
    m_lastSlot = &m_type.addValueSlot(name, IoDir_t::OUTPUT, SlotPosition_t::RIGHT, defaultValue);
    return *this;
}

BlockType& BlockType::vectorInput(const QString& name, Vector defaultVector)
{
    m_lastSlot = &m_type.addVectorSlot(name, IoDir_t::INPUT, SlotPosition_t::LEFT, defaultVector);
    return *this;
}

BlockType& BlockType::vectorOutput(const QString& name, Vector defaultVector)
{
    m_lastSlot = &m_type.addVectorSlot(name, IoDir_t::OUTPUT, SlotPosition_t::RIGHT, defaultVector);
    return *this;
}

// Gives the slot in m_lastSlot another name for one sub-type, so it has to follow the call that
// added that slot. topInput and bottomOutput leave m_lastSlot alone; while it is null, nothing is
// renamed.
BlockType& BlockType::namedUnder(unsigned short subType, const QString& name)
{
    if (m_lastSlot)
        m_lastSlot->setName(name, subType);
    return *this;
}

BlockType& BlockType::topInput(const QString& name, float defaultValue)
{
    m_type.addValueSlot(name, IoDir_t::INPUT, SlotPosition_t::TOP, defaultValue);
    return *this;
}

BlockType& BlockType::bottomOutput(const QString& name, float defaultValue)
{
    m_type.addValueSlot(name, IoDir_t::OUTPUT, SlotPosition_t::BOTTOM, defaultValue);
    return *this;
}

QString BlockType::inputChannel(int number)
{
    //: Input channel
    return QObject::tr("I%1").arg(number);
}

QString BlockType::outputChannel(int number)
{
    //: Output channel
    return QObject::tr("O%1").arg(number);
}

// The slot must exist on that side, because getSlot's result is dereferenced at once; the blocks
// therefore call this after their StateNode base is built.
ValueSlot* valueSlot(const Node* node, SlotPosition_t::slotposition_t side, unsigned index)
{
    return node->getSlot(side, index)->toValueSlot();
}

#pragma once

class StateNode;

// A constant block as the constants table sees it: a block with one number.
class ConstantBlock
{
public:
    virtual ~ConstantBlock() = default;

    virtual StateNode* block() = 0;
    virtual float value() const = 0;
    // GUI thread: stores the value; a running program's output takes it at once.
    virtual void setValue(float value) = 0;
    // Tells the table the block's name and value after they were loaded.
    virtual void updateView() = 0;
};

// The program's constants table, as the constant blocks see it. Calls for a block without a row
// do nothing.
class ConstTable
{
public:
    virtual ~ConstTable() = default;

    virtual void add(ConstantBlock* c) = 0;
    virtual void remove(ConstantBlock* c) = 0;
    // Rewrites the block's name and value.
    virtual void update(ConstantBlock* c) = 0;
    // Scrolls to the block's row and blinks it.
    virtual void setAttention(ConstantBlock* c) = 0;
};

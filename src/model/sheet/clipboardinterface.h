#pragma once

class StateBase;

// The internal clipboard shared by all sheets, implemented by the editor.
class ClipboardInterface
{
public:
    virtual ~ClipboardInterface() = default;

    virtual bool copy(StateBase* sheet) = 0;
    virtual void paste(StateBase* sheet) = 0;
    // True when it holds nothing or holds items of the other sheet kind.
    virtual bool isEmpty(const StateBase* sheet) const = 0;
};

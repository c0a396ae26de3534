#pragma once

class StateBase;

// The palette's "Programs" category as the sheet registry sees it: one entry per open
// function-block program, from which program blocks of flow-control programs are made.
class ProgramPalette
{
public:
    virtual ~ProgramPalette() = default;
    virtual void addState(StateBase* state) = 0;
    virtual void removeState(int id) = 0;
    virtual void updateStateName(StateBase* state) = 0;
};

#pragma once

// Shared enumerations of the node and net model.

struct NodeType_t
{
    // Parent-type bits: a descriptor is of a kind when all of the kind's bits are set.
    enum nodetype_t : unsigned {
        STATENODE = 1,     // function block
        CHARTNODE = 2,     // flow-control element
        FUNCTIONBLOCK = 4, // run by the program thread
        IMAGENODE = 8,     // run by the image thread
    };
};

struct SlotPosition_t
{
    enum slotposition_t : unsigned { LEFT = 1, RIGHT = 2, TOP = 3, BOTTOM = 4 };
};

struct IoDir_t
{
    enum iodir_t : unsigned { INPUT = 1, OUTPUT = 2 };
};

struct NetDock_t
{
    // Bits: 1 net point, 2 slot, 4 data, 8 transition, 16 value, 32 vector, 64 image,
    // 128 segmented image. A dock "is a" kind when all of the kind's bits are set.
    enum netdock_t : int {
        NETPOINT = 1,
        SLOT = 2,
        DATASLOT = 6,
        TRANSITIONSLOT = 10,
        VALUESLOT = 22,
        VECTORSLOT = 38,
        IMAGESLOT = 70,
        SEGIMAGESLOT = 134,
    };
};

struct SlotState_t
{
    enum slotstate_t : int { IDLE = 0, ACCEPT = 1, REJECT = 2 };
};

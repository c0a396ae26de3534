#pragma once

#include "nodes/nodedescriptor.h"
#include "nodes/statenode.h"

#include <QList>

#include <span>

// The pages of the "Function block library", in the order it shows them.
enum class LibraryPage {
    Logic,
    Mathematics,
    VectorAnalysis,
    Display,
    ImageProcessing,
    Generators,
    Filter,
    Hardware,
    Navigation,
    InputDevices,
    DataExchange,
    SequenceControl,
    None // a type the library does not offer as a button
};

// One type of the table of block types: its main type, its class, the library page that offers
// it and its own dialog.
struct BlockTypeRow
{
    // Function blocks and flow-control elements have registries of their own.
    enum Kind { FunctionBlock, FlowControlElement };

    Kind kind;
    unsigned short mainType;
    const char* className;
    LibraryPage page;
    NodeDescriptor (*descriptor)();
    // Null for the elements of flow-control programs, which the program model enters itself.
    StateNode::Factory factory;
    // Null for the default dialog.
    QWidget* (*dialog)(DialogHost*, StateNode*);
};

// Every block type, one row each, in library order: by page, and in a page in the order of its
// buttons. Adding a block type means adding its row here.
std::span<const BlockTypeRow> blockTypeTable();

// Enters every function-block type of the table in the registry with its dialog maker. False when
// a row cannot be entered (its main type is taken, or differs from its descriptor's): the program
// must not start, since files would load as the wrong blocks.
bool registerBlockTypes();

// The types a library page offers, in button order.
QList<NodeDescriptor> libraryPageTypes(LibraryPage page);

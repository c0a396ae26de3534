#pragma once

#include "nodes/nodedescriptor.h"
#include "nodes/statenode.h"

#include <QList>
#include <QMap>
#include <QStringList>

#include <span>
#include <string>
#include <typeinfo>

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

// The source folder a block type lives in. Its tests there hold the type's file format, and the
// folder's registry test checks every row of the folder against them.
enum class BlockFolder {
    Blocks,      // src/blocks
    Robot,       // src/robot
    ImageBlocks, // src/vision/blocks
    Opc,         // src/opc
    Navigation,  // src/navigation
    Model        // src/model: the flow-control elements
};

// One type of the table of block types: its class, its folder, the library page that offers it
// and its own dialog. The main type and the names are the class's descriptor's.
struct BlockTypeRow
{
    // Function blocks and flow-control elements have registries of their own.
    enum Kind { FunctionBlock, FlowControlElement };

    Kind kind;
    BlockFolder folder;
    LibraryPage page;
    NodeDescriptor (*descriptor)();
    const std::type_info* type;
    // Null for the elements of flow-control programs, which the program model enters itself.
    StateNode::Factory factory;
    // Null for the default dialog.
    QWidget* (*dialog)(DialogHost*, StateNode*);

    unsigned short mainType() const { return descriptor().getMainType(); }
    // The class's name as the source writes it, for messages.
    std::string className() const;
};

// Every block type, one row each, in library order: by page, and in a page in the order of its
// buttons. Adding a block type means adding its row here.
std::span<const BlockTypeRow> blockTypeTable();

// Enters every function-block type of the table in the registry with its dialog maker. False when
// a row cannot be entered (its main type is taken or retired): the program must not start, since
// files would load as the wrong blocks.
bool registerBlockTypes();

// Function-block main types no new block may take, since files carry them with another meaning.
std::span<const unsigned short> retiredMainTypes();
// The function-block main types below the highest one taken that no row takes and that are not
// retired, and the one after the highest: the numbers a new block can take.
QList<unsigned short> freeMainTypes();

// The types a library page offers, in button order.
QList<NodeDescriptor> libraryPageTypes(LibraryPage page);

// What keeps the rows of one folder from being complete, one line per fault that names the block
// and the missing step; empty when there is none. `catalogue` is the folder's catalogue of file
// formats (main type and main name of each type its tests describe, written in `where`). A row
// must have an entry there, a picture for each of its sub-types and a main type of its own that
// is not retired; an entry must have a row of the folder. GUI thread (it reads the pictures).
QStringList blockTypeFaults(BlockFolder folder, const QMap<unsigned short, QString>& catalogue, const QString& where);

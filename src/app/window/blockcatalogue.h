#pragma once

#include "library.h"

#include <QList>

// The palette's block pages in page order, each with its block types in the page's order, as the
// table of block types places them. Building it enters the table's types in the registry, so
// every offered type is known before a project file is read.
QList<PalettePage> blockCatalogue();

// The type of the program block that a "Programs" button drops on a flow-control program.
NodeDescriptor programBlockType();

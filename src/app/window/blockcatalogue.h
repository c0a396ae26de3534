#pragma once

#include "library.h"

#include <QList>

// The palette's block pages in page order, each with its block types in the page's order. Asking
// for a type's descriptor registers its factory, so building the catalogue makes every offered
// type known before a project file is read.
QList<PalettePage> blockCatalogue();

// The type of the program block that a "Programs" button drops on a flow-control program.
NodeDescriptor programBlockType();

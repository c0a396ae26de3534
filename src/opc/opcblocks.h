#pragma once

#include "nodes/nodedescriptor.h"

#include <QList>

// Registers the factories of the OPC blocks, so that blocks can be created by main type (palette
// drops, project files) before any file is read.
void registerOpcBlocks();

// The OPC blocks in the order the palette's "Data exchange" page offers them.
QList<NodeDescriptor> opcPaletteTypes();

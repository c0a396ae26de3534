#pragma once

#include "nodes/nodedescriptor.h"

#include <QList>

// Registers the factory of every robot hardware block type, so that blocks can be created by main
// type (palette drops, project files) before any file is read.
void registerRobotBlocks();

// The types the palette's "Tesvaron Hardware" page offers that this library builds, in the
// page's order; each registers its factory when asked.
QList<NodeDescriptor> hardwarePaletteTypes();

// The types of the palette's "Input devices" page that this library builds, in the page's order.
QList<NodeDescriptor> inputDevicePaletteTypes();

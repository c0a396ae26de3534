#pragma once

#include "nodes/nodedescriptor.h"

#include <QList>

// Enters the navigation block types (position view, path driver) in the block registry.
void registerNavigationBlocks();
// The palette page "Navigation", in palette order.
QList<NodeDescriptor> navigationPaletteTypes();

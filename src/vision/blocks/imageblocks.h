#pragma once

#include "nodes/nodedescriptor.h"

#include <QList>

// Enters the image block types in the registry; called once at start-up.
void registerImageBlocks();
// The image block types in the order of the palette's image page.
QList<NodeDescriptor> imagePaletteTypes();
// The camera, which stands first on the palette's hardware page.
QList<NodeDescriptor> cameraPaletteTypes();

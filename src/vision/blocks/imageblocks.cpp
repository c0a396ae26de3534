#include "imageblocks.h"

#include "camera.h"

void registerImageBlocks()
{
    imagePaletteTypes();
}

QList<NodeDescriptor> imagePaletteTypes()
{
    return {Camera::descriptor()};
}

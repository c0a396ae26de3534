/*
 * Collects the navigation blocks' descriptors; registration makes the same call for its effect and
 * drops the list.
 */
#include "navigationblocks.h"

#include "mapbuilder.h"
#include "pathdriver.h"

void registerNavigationBlocks()
{
    navigationPaletteTypes();
}

QList<NodeDescriptor> navigationPaletteTypes()
{
    return {MapBuilder::descriptor(), PathDriver::descriptor()};
}

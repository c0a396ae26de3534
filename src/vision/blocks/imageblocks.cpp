/*
 * Gathers the image block descriptors into palette lists; registration simply calls both list
 * functions and discards the results, relying on the descriptors being built.
 */
#include "imageblocks.h"

#include "camera.h"
#include "linedetector.h"
#include "segextractor.h"
#include "segmenter.h"

void registerImageBlocks()
{
    cameraPaletteTypes();
    imagePaletteTypes();
}

QList<NodeDescriptor> imagePaletteTypes()
{
    return {Segmenter::descriptor(), SegExtractor::descriptor(), LineDetector::descriptor()};
}

QList<NodeDescriptor> cameraPaletteTypes()
{
    return {Camera::descriptor()};
}

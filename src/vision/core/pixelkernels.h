#ifndef PIXELKERNELS_H
#define PIXELKERNELS_H

// All pixel kernels of the image library, and their one-time initialisation.
#include "alignedbuffer.h"
#include "channeloperations.h"
#include "colorconversion.h"
#include "instructionset.h"
#include "planefilter.h"

namespace kiv {

// Selects the kernels for this processor (activeInstructionSet). Call it once at start-up; a
// kernel called earlier makes the selection itself, safely from any thread.
void initialisePixelKernels();

} // namespace kiv

#endif

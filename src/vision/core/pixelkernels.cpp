/*
 * Triggers the instruction-set selection early by calling activeInstructionSet and discarding its
 * result.
 */
#include "pixelkernels.h"

namespace kiv {

void initialisePixelKernels()
{
    activeInstructionSet();
}

} // namespace kiv

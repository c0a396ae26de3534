/*
 * Gathers the descriptors of the four OPC blocks into one list.
 */
#include "opcblocks.h"

#include "opcanaloginput.h"
#include "opcanalogoutput.h"
#include "opcdigitalinput.h"
#include "opcdigitaloutput.h"

void registerOpcBlocks()
{
    // The list is dropped; what counts is that each descriptor() has been called.
    opcPaletteTypes();
}

QList<NodeDescriptor> opcPaletteTypes()
{
    return {OPCDigitalOutput::descriptor(), OPCDigitalInput::descriptor(), OPCAnalogOutput::descriptor(),
            OPCAnalogInput::descriptor()};
}

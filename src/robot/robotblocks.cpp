#include "robotblocks.h"

#include "bumper.h"
#include "distance.h"
#include "encoderinput.h"
#include "gripper.h"
#include "mastercontroller.h"
#include "motor.h"
#include "odometry.h"
#include "omnidrive.h"
#include "poweroutput.h"

void registerRobotBlocks()
{
    hardwarePaletteTypes();
}

QList<NodeDescriptor> hardwarePaletteTypes()
{
    return {Distance::descriptor(),  Bumper::descriptor(),   Motor::descriptor(),
            Omnidrive::descriptor(), MasterController::descriptor(), Odometry::descriptor(),
            Gripper::descriptor(),   PowerOutput::descriptor(), EncoderInput::descriptor()};
}

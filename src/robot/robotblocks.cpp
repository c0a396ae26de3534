/*
 * Gathers the descriptors of the robot's blocks into two palette lists, which also serve to
 * register the types.
 */
#include "robotblocks.h"

#include "adc.h"
#include "bumper.h"
#include "controlpanel.h"
#include "digitalinput.h"
#include "digitaloutput.h"
#include "distance.h"
#include "encoderinput.h"
#include "gripper.h"
#include "joystick.h"
#include "mastercontroller.h"
#include "motor.h"
#include "nstar.h"
#include "odometry.h"
#include "omnidrive.h"
#include "poweroutput.h"
#include "relay.h"

void registerRobotBlocks()
{
    // The returned lists are dropped on purpose: asking each type for its descriptor is what
    // registers it. A type in neither list is not registered from here.
    hardwarePaletteTypes();
    inputDevicePaletteTypes();
}

QList<NodeDescriptor> hardwarePaletteTypes()
{
    // The order here is the order on the palette page.
    return {Distance::descriptor(),    DigitalInput::descriptor(), ADC::descriptor(),
            Bumper::descriptor(),      Motor::descriptor(),        DigitalOutput::descriptor(),
            Relay::descriptor(),       Omnidrive::descriptor(),    MasterController::descriptor(),
            NStar::descriptor(),       Odometry::descriptor(),     Gripper::descriptor(),
            PowerOutput::descriptor(), EncoderInput::descriptor()};
}

QList<NodeDescriptor> inputDevicePaletteTypes()
{
    return {Joystick::descriptor(), ControlPanel::descriptor()};
}

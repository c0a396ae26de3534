#pragma once

#include "northstarcommand.h"
#include "northstarreadings.h"

#include <atomic>

// The robot library as the hardware blocks see it: the operations they call in their read and
// write passes, with the library's units and channel numbering (motors from 0, distance sensors
// from 1). The connection centre installs the real library's; block tests install a recording
// one. Without one installed, the blocks leave the robot alone and read 0.
class RobotIo
{
public:
    virtual ~RobotIo() = default;

    virtual void addVelocity(unsigned k, float rpm, float priority) = 0;
    virtual void setBrake(unsigned k, bool on) = 0;
    virtual void setKp(unsigned k, float kp) = 0;
    virtual void setKi(unsigned k, float ki) = 0;
    virtual void setKd(unsigned k, float kd) = 0;
    virtual void resetPosition(unsigned k, bool on) = 0;
    virtual float actualVelocity(unsigned k) const = 0;
    virtual int position(unsigned k) const = 0;
    virtual float motorCurrent(unsigned k) const = 0;

    virtual float distance(unsigned n) const = 0;
    virtual unsigned numDistanceSensors() const = 0;
    virtual bool bumper() const = 0;

    virtual void setGripperClosed(bool on) = 0;
    virtual void setGripperEnabled(bool on) = 0;
    virtual bool isGripperOpened() const = 0;
    virtual bool isGripperClosed() const = 0;

    virtual void setOdometry(float x, float y, float phi) = 0;
    virtual void getOdometry(float* x, float* y, float* phi) const = 0;
    virtual void resetEncoderInputPosition(bool on) = 0;
    virtual void encoderInput(int* velocity, int* position) const = 0;

    virtual float current() const = 0;
    virtual float voltageBatt1plus2() const = 0;
    virtual void setPowerOutput(float value) = 0;
    virtual float powerOutputCurrent() const = 0;

    // Numbered inputs and outputs: analog inputs from 0, digital ones by name ("DI0", "DO0", relays
    // "R0"). A channel the robot does not have is ignored, or reads 0.
    virtual float analogInput(unsigned k) const = 0;
    virtual unsigned numADC() const = 0;
    virtual bool digitalInput(const char* name) const = 0;
    virtual unsigned numDigitalInput() const = 0;
    virtual void setDigitalOutput(const char* name, bool on) = 0;
    virtual unsigned numDigitalOutput() const = 0;

    virtual NorthStarReadings northStarReadings() const = 0;
    virtual void setNorthStarCommand(const NorthStarCommand& command) = 0;

    // Read by the program thread in every cycle, set by the GUI thread at start-up and shut-down.
    static RobotIo* instance() { return s_instance.load(std::memory_order_acquire); }
    static void install(RobotIo* io) { s_instance.store(io, std::memory_order_release); }

private:
    static inline std::atomic<RobotIo*> s_instance{nullptr};
};

/*
 * Lets code written against the abstract RobotIo interface drive a TesvaronCom object. The
 * adapter's one piece of state is a reference to that object, so several adapters on the same
 * object would share all its settings and readings.
 */
#pragma once

#include "robotio.h"

// A forward declaration is enough, since only a reference is kept here; the source file, which
// calls the members, needs the full header.
class TesvaronCom;

// The hardware blocks' view of the robot library: forwards every call to the library object,
// which checks channel numbers itself and may be called from any thread.
class TesvaronRobotIo : public RobotIo
{
public:
    // The caller keeps ownership of com and must keep it alive longer than this adapter, because
    // no copy is made.
    explicit TesvaronRobotIo(TesvaronCom& com) : m_com(com) {}

    void addVelocity(unsigned k, float rpm, float priority) override;
    void setBrake(unsigned k, bool on) override;
    void setKp(unsigned k, float kp) override;
    void setKi(unsigned k, float ki) override;
    void setKd(unsigned k, float kd) override;
    void resetPosition(unsigned k, bool on) override;
    float actualVelocity(unsigned k) const override;
    int position(unsigned k) const override;
    float motorCurrent(unsigned k) const override;

    float distance(unsigned n) const override;
    unsigned numDistanceSensors() const override;
    bool bumper() const override;

    void setGripperClosed(bool on) override;
    void setGripperEnabled(bool on) override;
    bool isGripperOpened() const override;
    bool isGripperClosed() const override;

    void setOdometry(float x, float y, float phi) override;
    void getOdometry(float* x, float* y, float* phi) const override;
    void resetEncoderInputPosition(bool on) override;
    void encoderInput(int* velocity, int* position) const override;

    float current() const override;
    float voltageBatt1plus2() const override;
    void setPowerOutput(float value) override;
    float powerOutputCurrent() const override;

    float analogInput(unsigned k) const override;
    unsigned numADC() const override;
    bool digitalInput(const char* name) const override;
    unsigned numDigitalInput() const override;
    void setDigitalOutput(const char* name, bool on) override;
    unsigned numDigitalOutput() const override;

    NorthStarReadings northStarReadings() const override;
    void setNorthStarCommand(const NorthStarCommand& command) override;

private:
    // Const methods may still call non-const members through it, as constness does not pass
    // through a reference.
    TesvaronCom& m_com;
};

#pragma once

#include "robotio.h"

#include <QString>
#include <QStringList>

#include <array>

// A robot for block tests: records every call that sets something, as text ("addVelocity(0, 99,
// 1)"), and answers every reading from its public fields. Installs itself while it lives.
class RecordingRobot : public RobotIo
{
public:
    RecordingRobot() { RobotIo::install(this); }
    ~RecordingRobot() override { RobotIo::install(nullptr); }

    // The calls recorded since the last take, and a fresh record.
    QStringList take();

    std::array<float, 3> rpm{};
    std::array<int, 3> positions{};
    std::array<float, 3> currents{};
    std::array<float, 10> distances{}; // index 0 is no sensor
    bool bumperOn = false;
    bool gripperOpened = false;
    bool gripperClosed = false;
    float odometry[3] = {0, 0, 0};
    int encoderVelocity = 0;
    int encoderPosition = 0;
    float totalCurrent = 0;
    float battery = 0;
    float outputCurrent = 0;
    std::array<float, 8> analogInputs{};
    QStringList digitalInputsOn; // names that read true
    unsigned channelCount = 8;   // of each numbered kind
    NorthStarReadings northStar;

    void addVelocity(unsigned k, float rpm, float priority) override;
    void setBrake(unsigned k, bool on) override;
    void setKp(unsigned k, float kp) override;
    void setKi(unsigned k, float ki) override;
    void setKd(unsigned k, float kd) override;
    void resetPosition(unsigned k, bool on) override;
    float actualVelocity(unsigned k) const override { return k < 3 ? rpm[k] : 0.0f; }
    int position(unsigned k) const override { return k < 3 ? positions[k] : 0; }
    float motorCurrent(unsigned k) const override { return k < 3 ? currents[k] : 0.0f; }

    float distance(unsigned n) const override { return n < distances.size() ? distances[n] : 0.0f; }
    unsigned numDistanceSensors() const override { return 9; }
    bool bumper() const override { return bumperOn; }

    void setGripperClosed(bool on) override;
    void setGripperEnabled(bool on) override;
    bool isGripperOpened() const override { return gripperOpened; }
    bool isGripperClosed() const override { return gripperClosed; }

    void setOdometry(float x, float y, float phi) override;
    void getOdometry(float* x, float* y, float* phi) const override;
    void resetEncoderInputPosition(bool on) override;
    void encoderInput(int* velocity, int* position) const override;

    float current() const override { return totalCurrent; }
    float voltageBatt1plus2() const override { return battery; }
    void setPowerOutput(float value) override;
    float powerOutputCurrent() const override { return outputCurrent; }

    // Records the reads of numbered inputs too: which channel a block asks for is what matters.
    float analogInput(unsigned k) const override;
    unsigned numADC() const override { return channelCount; }
    bool digitalInput(const char* name) const override;
    unsigned numDigitalInput() const override { return channelCount; }
    void setDigitalOutput(const char* name, bool on) override;
    unsigned numDigitalOutput() const override { return channelCount; }

    NorthStarReadings northStarReadings() const override { return northStar; }
    void setNorthStarCommand(const NorthStarCommand& command) override;

private:
    void record(const QString& call) const { m_calls << call; }

    mutable QStringList m_calls;
};

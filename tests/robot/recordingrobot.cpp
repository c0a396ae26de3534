/*
 * Formats calls as text, so that a test compares what a block did with a plain list of strings.
 * Arguments go through number() and flag(), record() appends each line in call order, and take()
 * hands the list over. The setters leave the public reading fields alone: after setOdometry(),
 * getOdometry() still returns what the test put in odometry.
 */
#include "recordingrobot.h"

namespace {

// QString::number keeps six significant digits by default, which hides the error of widening a
// float: 0.1f becomes "0.1" and 99.0f becomes "99".
QString number(float v)
{
    return QString::number(double(v));
}

QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QStringList RecordingRobot::take()
{
    QStringList calls;
    // The swap leaves m_calls empty, so a second take with no calls between returns an empty list.
    calls.swap(m_calls);
    return calls;
}

void RecordingRobot::addVelocity(unsigned k, float rpm, float priority)
{
    record(QStringLiteral("addVelocity(%1, %2, %3)").arg(k).arg(number(rpm), number(priority)));
}

void RecordingRobot::setBrake(unsigned k, bool on)
{
    record(QStringLiteral("setBrake(%1, %2)").arg(k).arg(flag(on)));
}

void RecordingRobot::setKp(unsigned k, float kp)
{
    record(QStringLiteral("setKp(%1, %2)").arg(k).arg(number(kp)));
}

void RecordingRobot::setKi(unsigned k, float ki)
{
    record(QStringLiteral("setKi(%1, %2)").arg(k).arg(number(ki)));
}

void RecordingRobot::setKd(unsigned k, float kd)
{
    record(QStringLiteral("setKd(%1, %2)").arg(k).arg(number(kd)));
}

void RecordingRobot::resetPosition(unsigned k, bool on)
{
    record(QStringLiteral("resetPosition(%1, %2)").arg(k).arg(flag(on)));
}

void RecordingRobot::setGripperClosed(bool on)
{
    record(QStringLiteral("setGripperClosed(%1)").arg(flag(on)));
}

void RecordingRobot::setGripperEnabled(bool on)
{
    record(QStringLiteral("setGripperEnabled(%1)").arg(flag(on)));
}

void RecordingRobot::setOdometry(float x, float y, float phi)
{
    record(QStringLiteral("setOdometry(%1, %2, %3)").arg(number(x), number(y), number(phi)));
}

void RecordingRobot::getOdometry(float* x, float* y, float* phi) const
{
    *x = odometry[0];
    *y = odometry[1];
    *phi = odometry[2];
}

void RecordingRobot::resetEncoderInputPosition(bool on)
{
    record(QStringLiteral("resetEncoderInputPosition(%1)").arg(flag(on)));
}

void RecordingRobot::encoderInput(int* velocity, int* position) const
{
    *velocity = encoderVelocity;
    *position = encoderPosition;
}

void RecordingRobot::setPowerOutput(float value)
{
    record(QStringLiteral("setPowerOutput(%1)").arg(number(value)));
}

float RecordingRobot::analogInput(unsigned k) const
{
    record(QStringLiteral("analogInput(%1)").arg(k));
    // The bound is the array's 8 entries, not channelCount: a test that raises channelCount still
    // reads 0 from channel 8 on.
    return k < analogInputs.size() ? analogInputs[k] : 0.0f;
}

bool RecordingRobot::digitalInput(const char* name) const
{
    record(QStringLiteral("digitalInput(%1)").arg(QLatin1String(name)));
    return digitalInputsOn.contains(QLatin1String(name));
}

void RecordingRobot::setDigitalOutput(const char* name, bool on)
{
    record(QStringLiteral("setDigitalOutput(%1, %2)").arg(QLatin1String(name), flag(on)));
}

void RecordingRobot::setNorthStarCommand(const NorthStarCommand& command)
{
    // Of the command only the room is recorded, so two commands for the same room read alike.
    record(QStringLiteral("setNorthStarCommand(%1)").arg(command.roomId()));
}

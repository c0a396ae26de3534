/*
 * Implements the RobotIo interface by handing each call straight to the TesvaronCom object that
 * m_com refers to. Nothing is cached, converted or checked on the way, so a reading is whatever
 * the library returns at that moment and a command has left this layer when the method returns.
 * Two current readings differ slightly, because the library call takes an extra pointer that the
 * interface does not offer.
 */
#include "tesvaronrobotio.h"

#include "tesvaroncom.h"

void TesvaronRobotIo::addVelocity(unsigned k, float rpm, float priority)
{
    m_com.addVelocity(k, rpm, priority);
}

void TesvaronRobotIo::setBrake(unsigned k, bool on)
{
    m_com.setBrake(k, on);
}

void TesvaronRobotIo::setKp(unsigned k, float kp)
{
    m_com.setKp(k, kp);
}

void TesvaronRobotIo::setKi(unsigned k, float ki)
{
    m_com.setKi(k, ki);
}

void TesvaronRobotIo::setKd(unsigned k, float kd)
{
    m_com.setKd(k, kd);
}

void TesvaronRobotIo::resetPosition(unsigned k, bool on)
{
    m_com.resetPosition(k, on);
}

float TesvaronRobotIo::actualVelocity(unsigned k) const
{
    return m_com.actualVelocity(k);
}

int TesvaronRobotIo::position(unsigned k) const
{
    return m_com.position(k);
}

// The interface has room for one returned number, so the library's second argument, a pointer, is
// passed as null and only the return value is used.
float TesvaronRobotIo::motorCurrent(unsigned k) const
{
    return m_com.motorCurrent(k, nullptr);
}

float TesvaronRobotIo::distance(unsigned n) const
{
    return m_com.distance(n);
}

unsigned TesvaronRobotIo::numDistanceSensors() const
{
    return m_com.numDistanceSensors();
}

bool TesvaronRobotIo::bumper() const
{
    return m_com.bumper();
}

void TesvaronRobotIo::setGripperClosed(bool on)
{
    m_com.setGripperClosed(on);
}

void TesvaronRobotIo::setGripperEnabled(bool on)
{
    m_com.setGripperEnabled(on);
}

bool TesvaronRobotIo::isGripperOpened() const
{
    return m_com.isGripperOpened();
}

bool TesvaronRobotIo::isGripperClosed() const
{
    return m_com.isGripperClosed();
}

void TesvaronRobotIo::setOdometry(float x, float y, float phi)
{
    m_com.setOdometry(x, y, phi);
}

// The three pointers go on unchanged and nothing is written here, so what the caller finds in its
// variables is entirely the library's doing.
void TesvaronRobotIo::getOdometry(float* x, float* y, float* phi) const
{
    m_com.getOdometry(x, y, phi);
}

void TesvaronRobotIo::resetEncoderInputPosition(bool on)
{
    m_com.resetEncoderInputPosition(on);
}

void TesvaronRobotIo::encoderInput(int* velocity, int* position) const
{
    m_com.encoderInput(velocity, position);
}

float TesvaronRobotIo::current() const
{
    return m_com.current();
}

float TesvaronRobotIo::voltageBatt1plus2() const
{
    return m_com.voltageBatt1plus2();
}

void TesvaronRobotIo::setPowerOutput(float value)
{
    m_com.setPowerOutput(value);
}

// As in motorCurrent, the library's pointer argument is filled with null and the return value
// alone reaches the caller.
float TesvaronRobotIo::powerOutputCurrent() const
{
    return m_com.powerOutputCurrent(nullptr);
}

float TesvaronRobotIo::analogInput(unsigned k) const
{
    return m_com.analogInput(k);
}

unsigned TesvaronRobotIo::numADC() const
{
    return m_com.numADC();
}

// Digital channels are addressed by name, not by number; the pointer is passed on as it is,
// without a copy or a check made here.
bool TesvaronRobotIo::digitalInput(const char* name) const
{
    return m_com.digitalInput(name);
}

unsigned TesvaronRobotIo::numDigitalInput() const
{
    return m_com.numDigitalInput();
}

void TesvaronRobotIo::setDigitalOutput(const char* name, bool on)
{
    m_com.setDigitalOutput(name, on);
}

unsigned TesvaronRobotIo::numDigitalOutput() const
{
    return m_com.numDigitalOutput();
}

NorthStarReadings TesvaronRobotIo::northStarReadings() const
{
    return m_com.northStarReadings();
}

void TesvaronRobotIo::setNorthStarCommand(const NorthStarCommand& command)
{
    m_com.setNorthStarCommand(command);
}

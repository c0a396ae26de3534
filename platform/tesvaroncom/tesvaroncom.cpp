/*
 * Connects the public interface to a worker that runs the link and to a LinkShared record that
 * outlives each worker. Setters check their arguments and leave values in the shared commands,
 * while getters copy from the shared readings, so neither waits for the robot. connectToHost makes
 * a new worker for each connection, and close stops and joins it. _workerMutex guards the worker
 * pointer and the image port; it is released before the worker is started, joined or asked for
 * anything that may wait.
 */
#include "tesvaroncom.h"

#include "channelname.h"
#include "connectionworker.h"
#include "linkshared.h"
#include "protocol.h"

#include <cmath>

using tesproto::StateMessage;
using tesvaron::ConnectionWorker;

TesvaronCom::TesvaronCom() : _shared(std::make_shared<tesvaron::LinkShared>()), _imagePort(tesproto::DefaultImagePort)
{}

TesvaronCom::~TesvaronCom()
{
    close();
}

// Ignores its argument and only reports whether a connection could be started now.
bool TesvaronCom::init(bool)
{
    return state() == Idle;
}

bool TesvaronCom::connectToHost(const char* host, bool inBackground)
{
    std::shared_ptr<ConnectionWorker> previous;
    std::shared_ptr<ConnectionWorker> next;
    {
        std::lock_guard lock(_workerMutex);
        // One link at a time: a worker that is still connecting, connected or closing makes the
        // call fail, and an idle one is replaced.
        if (_worker && _worker->state() != ConnectionWorker::Idle)
            return false;
        previous = std::move(_worker);
        // A null host becomes an empty string, since std::string must not be built from null. The
        // port is fixed for this worker here, so a later setImagePort counts from the next
        // connection.
        next = std::make_shared<ConnectionWorker>(_shared, host ? host : "", static_cast<std::uint16_t>(_imagePort));
        _worker = next;
    }
    // The old thread may still be finishing. It is joined without the mutex, because a callback on
    // it may call state() or another method that locks the same mutex.
    if (previous)
        previous->join();
    if (!next->start()) {
        {
            std::lock_guard lock(_workerMutex);
            // Dropping the worker that never ran lets state() report Idle and a later
            // connectToHost try again.
            _worker.reset();
        }
        // No thread of ours exists to report on, so the caller's thread does.
        _shared->callbacks.error(tesvaron::ErrorNetworkStart);
        // True means that the attempt was accepted; its failure has been reported through the
        // error callback.
        return true;
    }
    if (!inBackground)
        next->waitUntilSettled();
    return true;
}

void TesvaronCom::close()
{
    // The local pointer keeps the worker alive during the join, even if another thread replaces
    // _worker meanwhile.
    std::shared_ptr<ConnectionWorker> w = worker();
    if (!w)
        return;
    // The stop request must come first, or join would wait for a link that nobody has told to end.
    w->stop();
    w->join();
}

// Hands out a shared copy, so callers can use the worker after the lock is gone.
std::shared_ptr<ConnectionWorker> TesvaronCom::worker() const
{
    std::lock_guard lock(_workerMutex);
    return _worker;
}

int TesvaronCom::state() const
{
    std::shared_ptr<ConnectionWorker> w = worker();
    // The number is passed on as it is, so ConnectionWorker's states must keep the same values as
    // State.
    return w ? static_cast<int>(w->state()) : static_cast<int>(Idle);
}

bool TesvaronCom::isConnected() const
{
    std::shared_ptr<ConnectionWorker> w = worker();
    return w && w->isConnected();
}

void TesvaronCom::setErrorCallback(ErrorCallback callback, void* userData)
{
    _shared->callbacks.setError(callback, userData);
}

void TesvaronCom::setConnectedCallback(EventCallback callback, void* userData)
{
    _shared->callbacks.setConnected(callback, userData);
}

void TesvaronCom::setConnectionClosedCallback(EventCallback callback, void* userData)
{
    _shared->callbacks.setConnectionClosed(callback, userData);
}

void TesvaronCom::setTesvaronInfoReceivedCallback(EventCallback callback, void* userData)
{
    _shared->callbacks.setInfoReceived(callback, userData);
}

void TesvaronCom::startAsyncCommunication()
{
    // Set before the wake-up, so that the woken thread already finds the mode switched on.
    _shared->asyncExchange = true;
    if (std::shared_ptr<ConnectionWorker> w = worker())
        w->wake();
}

void TesvaronCom::stopAsyncCommunication()
{
    _shared->asyncExchange = false;
}

bool TesvaronCom::isAsyncCommunication() const
{
    return _shared->asyncExchange;
}

bool TesvaronCom::update()
{
    std::shared_ptr<ConnectionWorker> w = worker();
    // Without a worker there is nobody to exchange with, and the result is false.
    return w && w->exchange(true);
}

int TesvaronCom::serialLineFrequency() const
{
    return static_cast<int>(_shared->readings.latest().serialLineFrequency);
}

void TesvaronCom::setImageRequest(bool on)
{
    _shared->commands.setImageRequest(on);
}

unsigned TesvaronCom::timeout() const
{
    return _shared->timeoutMs;
}

void TesvaronCom::setTimeout(unsigned ms)
{
    _shared->timeoutMs = ms;
}

bool TesvaronCom::validMotor(unsigned k) const
{
    // As k is unsigned, a caller's -1 arrives as a huge number and is refused by this one
    // comparison.
    return k < static_cast<unsigned>(tesproto::NumMotors);
}

void TesvaronCom::addVelocity(unsigned k, float rpm, float priority)
{
    // NaN and infinities are dropped here, as in the other float setters, so they never reach the
    // commands sent to the robot.
    if (validMotor(k) && std::isfinite(rpm) && std::isfinite(priority))
        _shared->commands.addVelocity(static_cast<int>(k), rpm, priority);
}

void TesvaronCom::setBrake(unsigned k, bool on)
{
    if (validMotor(k))
        _shared->commands.setBrake(static_cast<int>(k), on);
}

void TesvaronCom::setKp(unsigned k, float kp)
{
    if (validMotor(k) && std::isfinite(kp))
        _shared->commands.setKp(static_cast<int>(k), kp);
}

void TesvaronCom::setKi(unsigned k, float ki)
{
    if (validMotor(k) && std::isfinite(ki))
        _shared->commands.setKi(static_cast<int>(k), ki);
}

void TesvaronCom::setKd(unsigned k, float kd)
{
    if (validMotor(k) && std::isfinite(kd))
        _shared->commands.setKd(static_cast<int>(k), kd);
}

void TesvaronCom::resetPosition(unsigned k, bool on)
{
    if (validMotor(k))
        _shared->commands.resetPosition(static_cast<int>(k), on);
}

float TesvaronCom::actualVelocity(unsigned k) const
{
    return validMotor(k) ? _shared->readings.latest().motors[k].rpm : 0.0f;
}

int TesvaronCom::position(unsigned k) const
{
    return validMotor(k) ? _shared->readings.latest().motors[k].position : 0;
}

float TesvaronCom::motorCurrent(unsigned k, bool* valid) const
{
    // valid reports only whether the motor index exists, not whether a reading has arrived.
    if (valid)
        *valid = validMotor(k);
    return validMotor(k) ? _shared->readings.latest().motors[k].current : 0.0f;
}

float TesvaronCom::distance(unsigned n) const
{
    // Sensors count from 1 but the array from 0: distance(1) reads element 0 and distance(9)
    // element 8. Testing for 0 first keeps n - 1 from wrapping around.
    if (n < 1 || n > numDistanceSensors())
        return 0.0f;
    return _shared->readings.latest().distances[n - 1];
}

unsigned TesvaronCom::numDistanceSensors() const
{
    return tesproto::NumDistanceSensors;
}

bool TesvaronCom::bumper() const
{
    return _shared->readings.latest().bumper;
}

float TesvaronCom::analogInput(unsigned k) const
{
    return k < numADC() ? _shared->readings.latest().analogInputs[k] : 0.0f;
}

unsigned TesvaronCom::numADC() const
{
    return tesproto::NumAnalogInputs;
}

bool TesvaronCom::digitalInput(const char* name) const
{
    int index = tesvaron::parseChannelName(name, "DI", tesproto::NumDigitalInputs);
    // Bit n belongs to input n: with digitalInputs at 5, DI0 and DI2 read true and DI1 false. The
    // index test comes first, as shifting by a negative count is undefined.
    return index >= 0 && (_shared->readings.latest().digitalInputs >> index) & 1u;
}

unsigned TesvaronCom::numDigitalInput() const
{
    return tesproto::NumDigitalInputs;
}

void TesvaronCom::setDigitalOutput(const char* name, bool on)
{
    // Digital outputs are tried before relays; a name that fits neither changes nothing.
    int index = tesvaron::parseChannelName(name, "DO", tesproto::NumDigitalOutputs);
    if (index >= 0) {
        _shared->commands.setDigitalOutput(index, on);
        return;
    }
    index = tesvaron::parseChannelName(name, "R", tesproto::NumRelays);
    if (index >= 0)
        _shared->commands.setRelay(index, on);
}

unsigned TesvaronCom::numDigitalOutput() const
{
    return tesproto::NumDigitalOutputs;
}

void TesvaronCom::setPowerOutput(float value)
{
    if (std::isfinite(value))
        _shared->commands.setPowerOutput(value);
}

float TesvaronCom::powerOutputCurrent(bool* valid) const
{
    // The robot has a single power output, so there is no index to refuse.
    if (valid)
        *valid = true;
    return _shared->readings.latest().powerOutputCurrent;
}

float TesvaronCom::current() const
{
    return _shared->readings.latest().current;
}

float TesvaronCom::voltageBatt1plus2() const
{
    return _shared->readings.latest().batteryVoltage;
}

void TesvaronCom::encoderInput(int* velocity, int* position) const
{
    // One copy serves both values, so they come from the same state; two separate calls to
    // latest() could straddle an update.
    StateMessage s = _shared->readings.latest();
    if (velocity)
        *velocity = s.encoderVelocity;
    if (position)
        *position = s.encoderPosition;
}

void TesvaronCom::resetEncoderInputPosition(bool on)
{
    _shared->commands.resetEncoderPosition(on);
}

void TesvaronCom::getOdometry(float* x, float* y, float* phi) const
{
    StateMessage s = _shared->readings.latest();
    if (x)
        *x = s.odometryX;
    if (y)
        *y = s.odometryY;
    if (phi)
        *phi = s.odometryPhi;
}

void TesvaronCom::setOdometry(float x, float y, float phi)
{
    // The pose is taken whole or not at all; one bad coordinate leaves the earlier request as it
    // was.
    if (std::isfinite(x) && std::isfinite(y) && std::isfinite(phi))
        _shared->commands.setOdometry(x, y, phi);
}

void TesvaronCom::setGripperClosed(bool on)
{
    _shared->commands.setGripperClosed(on);
}

void TesvaronCom::setGripperEnabled(bool on)
{
    _shared->commands.setGripperEnabled(on);
}

bool TesvaronCom::isGripperOpened() const
{
    return _shared->readings.latest().gripperOpened;
}

bool TesvaronCom::isGripperClosed() const
{
    return _shared->readings.latest().gripperClosed;
}

NorthStarReadings TesvaronCom::northStarReadings() const
{
    return _shared->readings.latest().northStar;
}

void TesvaronCom::setNorthStarCommand(const NorthStarCommand& command)
{
    _shared->commands.setNorthStarCommand(command);
}

const TesvaronImage* TesvaronCom::lockImage()
{
    // No frame is handed out without a connection, even if one is still stored.
    return isConnected() ? _shared->frames.lock() : nullptr;
}

void TesvaronCom::unlockImage()
{
    // Works without a connection too, so a frame locked before the link ended can still be given
    // back.
    _shared->frames.unlock();
}

TesvaronCameraParameters TesvaronCom::cameraParameters() const
{
    return _shared->commands.cameraParameters();
}

void TesvaronCom::setCameraParameters(const TesvaronCameraParameters& parameters)
{
    // A resolution the camera does not have keeps the current one; any flag other than 0 asks
    // for JPEG.
    TesvaronCameraParameters p = parameters;
    // For example, resolution 2 is replaced by the current value, while the other settings in the
    // same call still take effect.
    if (p.resolution != 0 && p.resolution != 1)
        p.resolution = cameraParameters().resolution;
    p.flag = p.flag != 0 ? 1 : 0;
    _shared->commands.setCameraParameters(p);
}

unsigned TesvaronCom::imagePort() const
{
    std::lock_guard lock(_workerMutex);
    return _imagePort;
}

void TesvaronCom::setImagePort(unsigned port)
{
    std::lock_guard lock(_workerMutex);
    // Larger numbers are ignored, which keeps the cast to 16 bits in connectToHost exact; 65536
    // would otherwise turn into 0, meaning any free port.
    if (port <= 65535)
        _imagePort = port;
}

TesvaronInfo TesvaronCom::tesvaronInfo() const
{
    return _shared->readings.info();
}

void TesvaronCom::setShutdown()
{
    _shared->commands.requestShutdown();
}

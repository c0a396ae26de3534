#pragma once

#include "errorcodes.h"
#include "northstarcommand.h"
#include "northstarreadings.h"
#include "tesvaroncameraparameters.h"
#include "tesvaronimage.h"
#include "tesvaroninfo.h"

#include <memory>
#include <mutex>

namespace tesvaron {
class ConnectionWorker;
struct LinkShared;
} // namespace tesvaron

// The robot link: connection, callbacks, the exchange of commands and readings, and camera
// frames. Setters hold values for the next exchange and getters give the last one's; update()
// exchanges once. Every call may come from any thread; callbacks run on the library's own thread
// with none of its locks held. Channels count from 0, except the distance sensors, which count
// from 1 as the application numbers them. An index or name the robot does not have is ignored by
// setters and reads as 0 (false) in getters.
class TesvaronCom
{
public:
    using ErrorCallback = void (*)(void* userData, int code);
    using EventCallback = void (*)(void* userData);

    enum State { Idle = 0, Connecting = 1, Connected = 2, Closing = 3 };

    TesvaronCom();
    ~TesvaronCom();
    TesvaronCom(const TesvaronCom&) = delete;
    TesvaronCom& operator=(const TesvaronCom&) = delete;

    // Connection. connectToHost takes "host" or "host:port" (default port 9180); its outcome
    // comes by callback. With inBackground false it also waits until the attempt has connected or
    // failed (the callbacks still run on the library's thread).
    bool init(bool);
    bool connectToHost(const char* host, bool inBackground = true);
    void close();
    int state() const;
    bool isConnected() const;

    void setErrorCallback(ErrorCallback callback, void* userData);
    void setConnectedCallback(EventCallback callback, void* userData);
    void setConnectionClosedCallback(EventCallback callback, void* userData);
    void setTesvaronInfoReceivedCallback(EventCallback callback, void* userData);

    // Exchange. In asynchronous mode the library exchanges every 40 ms by itself; update()
    // exchanges in either mode and returns true once the robot's answer is stored.
    void startAsyncCommunication();
    void stopAsyncCommunication();
    bool isAsyncCommunication() const;
    bool update();
    int serialLineFrequency() const;
    void setImageRequest(bool on);
    unsigned timeout() const;
    void setTimeout(unsigned ms);

    // Motors 0..2. Velocity requests, brake and position resets count for the next exchange only.
    void addVelocity(unsigned k, float rpm, float priority);
    void setBrake(unsigned k, bool on);
    void setKp(unsigned k, float kp);
    void setKi(unsigned k, float ki);
    void setKd(unsigned k, float kd);
    void resetPosition(unsigned k, bool on);
    float actualVelocity(unsigned k) const;
    int position(unsigned k) const;
    float motorCurrent(unsigned k, bool* valid = nullptr) const;

    // Inputs and outputs. Names: "DI0".."DI7", "DO0".."DO7", relays "R0" and "R1".
    float distance(unsigned n) const;
    unsigned numDistanceSensors() const;
    bool bumper() const;
    float analogInput(unsigned k) const;
    unsigned numADC() const;
    bool digitalInput(const char* name) const;
    unsigned numDigitalInput() const;
    void setDigitalOutput(const char* name, bool on);
    unsigned numDigitalOutput() const;
    void setPowerOutput(float value);
    float powerOutputCurrent(bool* valid = nullptr) const;
    float current() const;
    float voltageBatt1plus2() const;
    void encoderInput(int* velocity, int* position) const;
    void resetEncoderInputPosition(bool on);
    void getOdometry(float* x, float* y, float* phi) const;
    void setOdometry(float x, float y, float phi);
    void setGripperClosed(bool on);
    void setGripperEnabled(bool on);
    bool isGripperOpened() const;
    bool isGripperClosed() const;

    NorthStarReadings northStarReadings() const;
    void setNorthStarCommand(const NorthStarCommand& command);

    // Camera. lockImage() gives the newest frame not yet handed out, or null; it stays valid
    // until unlockImage(). The image port is where the robot sends frames (0: any free port).
    const TesvaronImage* lockImage();
    void unlockImage();
    TesvaronCameraParameters cameraParameters() const;
    void setCameraParameters(const TesvaronCameraParameters& parameters);
    unsigned imagePort() const;
    void setImagePort(unsigned port);

    TesvaronInfo tesvaronInfo() const;
    void setShutdown();

private:
    std::shared_ptr<tesvaron::ConnectionWorker> worker() const;
    bool validMotor(unsigned k) const;

    std::shared_ptr<tesvaron::LinkShared> _shared;
    mutable std::mutex _workerMutex;
    std::shared_ptr<tesvaron::ConnectionWorker> _worker;
    unsigned _imagePort;
};

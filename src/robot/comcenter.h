#pragma once

#include "core/hosthistory.h"
#include "core/robotexchange.h"
#include "framesource.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

class ImageReception;
class RobotIo;
class TesvaronCom;
class TesvaronRobotIo;

// The one link to the robot: owns the robot library object, keeps the host name and its history,
// turns the library's callbacks (on the library's thread) into events handled in the GUI thread
// and announces connection states by signals. It switches the library between its own
// asynchronous exchange (no program runs) and one exchange per program cycle.
class ComCenter : public QObject, public RobotExchange, private FrameSource
{
    Q_OBJECT

public:
    ComCenter();
    ~ComCenter() override;

    TesvaronCom* com() const { return m_com.get(); }
    // The library as the hardware blocks see it; main installs it (RobotIo::install).
    RobotIo* io() const;

    void setHostname(const QString& host) { m_hostname = host; }
    QString hostname() const { return m_hostname; }
    void addHostname(const QString& host);
    QStringList hostnameList() const { return m_history.list(); }
    void clearHostnamelist();

    void establishConnection();
    void closeConnection();
    void setAutoReconnect(bool on) { m_autoReconnect = on; }
    bool isConnected() const override;
    int connectCount() const { return m_connectCount; }
    unsigned imagePort() const;
    void setImagePort(unsigned port);
    void sendShutdown();
    // Sends the camera centre's settings to the robot, keeping what they do not set. GUI thread.
    void sendCameraControl();

    // RobotExchange: called by the worker threads.
    void update() override;
    void awaitNewImage() override;
    void cancelImageWait() override;
    // The current frame's image in that format for the first camera block that asks, a copy for
    // the others; null when there is none. Image thread.
    KIVCacheDescriptor getImage(ColorFormat_t::colorFormat_t format) override;
    QObject* eventReceiver() override { return this; }

signals:
    void connecting();
    void connected();
    void error(int code);
    void connectionClosed();
    void hostnameListChanged(const QStringList& list);
    void passiveMode();

protected:
    void customEvent(QEvent* e) override;

private:
    const TesvaronImage* lockImage() override;
    void unlockImage() override;

private:
    std::unique_ptr<TesvaronCom> m_com;
    std::unique_ptr<TesvaronRobotIo> m_io;
    std::unique_ptr<ImageReception> m_reception;
    QString m_hostname;
    HostHistory m_history;
    int m_connectCount = 0;
    bool m_autoReconnect = false;
};

#include "singleinstance.h"

#include "incomingmessage.h"
#include "instancename.h"
#include "messageframe.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

#include <algorithm>
#include <limits>

namespace {

// A live instance accepts a connection at once, even while busy; a stale socket refuses it.
constexpr int kProbeTimeoutMs = 1000;

int remainingMs(const QDeadlineTimer& deadline)
{
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max()));
}

} // namespace

SingleInstance::SingleInstance(const QString& appId, QObject* parent)
    : SingleInstance(appId, InstanceName::privateSocketDirectory(), parent)
{}

SingleInstance::SingleInstance(const QString& appId, const QString& socketDirectory, QObject* parent)
    : QObject(parent), m_id(appId), m_server(new QLocalServer(this))
{
    if (InstanceName::ensurePrivateDirectory(socketDirectory)) {
        const QString name =
            InstanceName::socketName(appId, InstanceName::currentUserName(), qEnvironmentVariable("DISPLAY"));
        m_serverName = InstanceName::socketPath(socketDirectory, name);
    }
    // No QLocalServer socket options: with them Qt binds elsewhere and renames the socket into
    // place, replacing a live instance's socket instead of reporting that the address is in use.
    // The private directory already keeps other users out.
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::sendMessage(const QString& message, int timeoutMs)
{
    const QByteArray frame = MessageFrame::encode(message);
    if (m_serverName.isEmpty() || frame.isEmpty())
        return false;
    const QDeadlineTimer deadline(std::max(timeoutMs, 0));
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(remainingMs(deadline)))
        return false;
    socket.write(frame);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remainingMs(deadline)))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(remainingMs(deadline)))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == MessageFrame::kAcknowledge;
}

SingleInstance::ListenResult SingleInstance::listen()
{
    if (m_server->isListening())
        return ListenResult::Listening;
    if (m_serverName.isEmpty())
        return ListenResult::Failed;
    if (m_server->listen(m_serverName))
        return ListenResult::Listening;
    if (m_server->serverError() != QAbstractSocket::AddressInUseError)
        return ListenResult::Failed;
    // Another instance may have started since our last sendMessage.
    if (anotherInstanceAnswers())
        return ListenResult::AnotherInstance;
    QLocalServer::removeServer(m_serverName);
    return m_server->listen(m_serverName) ? ListenResult::Listening : ListenResult::Failed;
}

bool SingleInstance::isListening() const
{
    return m_server->isListening();
}

bool SingleInstance::anotherInstanceAnswers() const
{
    QLocalSocket probe;
    probe.connectToServer(m_serverName);
    return probe.waitForConnected(kProbeTimeoutMs);
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        auto* incoming = new IncomingMessage(socket, m_peerTimeoutMs, this);
        // Queued, so a receiver that opens a dialog runs outside the socket's own handling.
        connect(incoming, &IncomingMessage::received, this, &SingleInstance::messageReceived, Qt::QueuedConnection);
    }
}

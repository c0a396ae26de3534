#include "singleinstance.h"

#include "incomingmessage.h"
#include "instancename.h"
#include "messageframe.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

enum class SocketState { Listening, Stale, Absent };

// Only a refused connection proves that nobody listens on the socket any more. A live instance
// that is busy has not accepted yet, and one whose backlog is full answers EAGAIN: both still
// listen, and removing their socket would leave them unreachable.
SocketState probe(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(native.size()) >= sizeof address.sun_path)
        return SocketState::Listening;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return SocketState::Listening;
    const int result = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const int code = result == 0 ? 0 : errno;
    ::close(fd);
    if (code == ECONNREFUSED)
        return SocketState::Stale;
    if (code == ENOENT)
        return SocketState::Absent;
    return SocketState::Listening;
}

// Held while a stale socket is replaced, so that of two starts that both found it stale the second
// cannot remove the socket the first has just put in its place.
class ReplaceLock
{
public:
    explicit ReplaceLock(const QString& socketPath)
        : m_fd(::open(QFile::encodeName(socketPath + QStringLiteral(".lock")).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_fd >= 0) {
            while (::flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {}
        }
    }
    ~ReplaceLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    ReplaceLock(const ReplaceLock&) = delete;
    ReplaceLock& operator=(const ReplaceLock&) = delete;

private:
    int m_fd;
};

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
    const ReplaceLock lock(m_serverName);
    // Another instance may have started since our last sendMessage, or replaced the stale socket
    // while we waited for the lock.
    switch (probe(m_serverName)) {
    case SocketState::Listening:
        return ListenResult::AnotherInstance;
    case SocketState::Stale:
        QLocalServer::removeServer(m_serverName);
        break;
    case SocketState::Absent:
        break;
    }
    return m_server->listen(m_serverName) ? ListenResult::Listening : ListenResult::Failed;
}

bool SingleInstance::isListening() const
{
    return m_server->isListening();
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        auto* incoming = new IncomingMessage(socket, m_peerTimeoutMs, this);
        // Queued, so a receiver that opens a dialog runs outside the socket's own handling.
        connect(incoming, &IncomingMessage::received, this, &SingleInstance::messageReceived, Qt::QueuedConnection);
    }
}

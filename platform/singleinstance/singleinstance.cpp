#include "singleinstance.h"

#include "framesender.h"
#include "incomingmessage.h"
#include "instancename.h"
#include "localserver.h"
#include "localsocket.h"
#include "messageframe.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class SocketState { Listening, Stale, Absent, Foreign };

// Only a refused connection proves that nobody listens on the socket any more. A live instance
// that is busy has not accepted yet, and one whose backlog is full answers EAGAIN: both still
// listen, and removing their socket would leave them unreachable. A socket that another user
// bound, or listens on, is no instance of ours however it answers.
SocketState probe(const QString& path)
{
    sockaddr_un address{};
    if (!LocalSocket::address(path, address))
        return SocketState::Listening;
    struct stat st = {};
    if (::lstat(address.sun_path, &st) == 0 && st.st_uid != ::geteuid())
        return SocketState::Foreign;
    const LocalSocket::Descriptor socket = LocalSocket::open();
    if (!socket.valid())
        return SocketState::Listening;
    const int result = ::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int code = result == 0 ? 0 : errno;
    if (code == ECONNREFUSED)
        return SocketState::Stale;
    if (code == ENOENT)
        return SocketState::Absent;
    if (code == 0 && !LocalSocket::peerIsThisUser(socket.get()))
        return SocketState::Foreign;
    return SocketState::Listening;
}

// Held while a stale socket is replaced, so that of two starts that both found it stale the second
// cannot remove the socket the first has just put in its place.
class ReplaceLock
{
public:
    explicit ReplaceLock(const QString& socketPath)
        : m_fd(::open(QFile::encodeName(socketPath + QStringLiteral(".lock")).constData(),
                      O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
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

} // namespace

SingleInstance::SingleInstance(const QString& appId, QObject* parent)
    : SingleInstance(appId, InstanceName::privateSocketDirectory(), parent)
{}

SingleInstance::SingleInstance(const QString& appId, const QString& socketDirectory, QObject* parent)
    : QObject(parent), m_id(appId), m_server(new LocalServer(this))
{
    if (InstanceName::ensurePrivateDirectory(socketDirectory)) {
        const QString name =
            InstanceName::socketName(appId, InstanceName::currentUserName(), qEnvironmentVariable("DISPLAY"));
        m_serverName = InstanceName::socketPath(socketDirectory, name);
    }
    // The socket is bound in place, never bound elsewhere and renamed over the path: that would
    // replace a live instance's socket instead of finding the address in use. The private
    // directory keeps other users out.
    connect(m_server, &LocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::sendMessage(const QString& message, int timeoutMs)
{
    const QByteArray frame = MessageFrame::encode(message);
    if (m_serverName.isEmpty() || frame.isEmpty())
        return false;
    switch (FrameSender::send(m_serverName, frame, timeoutMs)) {
    case FrameSender::Result::Delivered:
        return true;
    case FrameSender::Result::ForeignPeer:
        m_metForeignSocket = true;
        return false;
    case FrameSender::Result::NotDelivered:
        break;
    }
    return false;
}

SingleInstance::ListenResult SingleInstance::listen()
{
    if (m_server->isListening())
        return ListenResult::Listening;
    if (m_serverName.isEmpty())
        return ListenResult::Failed;
    // Between its bind and its listen a socket refuses connections as a stale one does: held over
    // both, the lock keeps another start's probe from taking a starting instance's socket for stale.
    const ReplaceLock lock(m_serverName);
    switch (m_server->listen(m_serverName)) {
    case LocalServer::ListenResult::Listening:
        return ListenResult::Listening;
    case LocalServer::ListenResult::Failed:
        return ListenResult::Failed;
    case LocalServer::ListenResult::AddressInUse:
        break;
    }
    // Another instance may have started since our last sendMessage, or replaced the stale socket
    // while we waited for the lock.
    switch (probe(m_serverName)) {
    case SocketState::Listening:
        return ListenResult::AnotherInstance;
    case SocketState::Foreign:
        m_metForeignSocket = true;
        [[fallthrough]];
    case SocketState::Stale:
        ::unlink(QFile::encodeName(m_serverName).constData());
        break;
    case SocketState::Absent:
        break;
    }
    return m_server->listen(m_serverName) == LocalServer::ListenResult::Listening ? ListenResult::Listening
                                                                                  : ListenResult::Failed;
}

bool SingleInstance::isListening() const
{
    return m_server->isListening();
}

void SingleInstance::startReceiving()
{
    m_server->startAccepting();
}

void SingleInstance::close()
{
    m_server->close();
    for (IncomingMessage* incoming : findChildren<IncomingMessage*>(Qt::FindDirectChildrenOnly))
        incoming->cancel();
}

void SingleInstance::acceptConnections()
{
    for (int fd = m_server->takeConnection(); fd >= 0; fd = m_server->takeConnection()) {
        // Only our own later starts hand us files; another user's connection ends unanswered.
        if (!LocalSocket::peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto* incoming = new IncomingMessage(fd, m_peerTimeoutMs, this);
        // Queued, so a receiver that opens a dialog runs outside the socket's own handling.
        connect(incoming, &IncomingMessage::received, this, &SingleInstance::messageReceived, Qt::QueuedConnection);
    }
}

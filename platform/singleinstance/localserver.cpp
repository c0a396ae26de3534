/*
 * Holds the listening end of a local socket from bind to unlink. A read notifier turns waiting
 * connections into newConnection, and the receiver then calls takeConnection until it returns -1.
 * The notifier runs only while m_accepting is set and no pause is under way; m_resume ends a
 * pause.
 */
#include "localserver.h"

#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <utility>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kBacklog = 50;
constexpr int kResumeAfterMs = 100;

} // namespace

LocalServer::LocalServer(QObject* parent) : QObject(parent)
{
    m_resume.setSingleShot(true);
    // Restores m_accepting rather than plain true, so the end of a pause cannot start accepting by
    // itself.
    connect(&m_resume, &QTimer::timeout, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(m_accepting);
    });
}

LocalServer::~LocalServer()
{
    close();
}

LocalServer::ListenResult LocalServer::listen(const QString& path)
{
    if (isListening())
        return ListenResult::Failed;
    sockaddr_un address{};
    if (!LocalSocket::address(path, address))
        return ListenResult::Failed;
    LocalSocket::Descriptor socket = LocalSocket::open();
    if (!socket.valid())
        return ListenResult::Failed;
    // The file in the way is left alone: whether it is live or stale is for the caller to find
    // out.
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return errno == EADDRINUSE ? ListenResult::AddressInUse : ListenResult::Failed;
    struct stat st = {};
    // bind has already created the file, so a failure from here on must remove it or the next
    // listen would find the address in use.
    if (::listen(socket.get(), kBacklog) != 0 || ::stat(address.sun_path, &st) != 0) {
        ::unlink(address.sun_path);
        return ListenResult::Failed;
    }
    m_listener = std::move(socket);
    m_path = path;
    m_device = st.st_dev;
    m_inode = st.st_ino;
    m_notifier = new QSocketNotifier(m_listener.get(), QSocketNotifier::Read, this);
    // startAccepting may have been called before listen.
    m_notifier->setEnabled(m_accepting);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalServer::newConnection);
    return ListenResult::Listening;
}

void LocalServer::startAccepting()
{
    m_accepting = true;
    if (m_notifier && !m_resume.isActive())
        m_notifier->setEnabled(true);
}

void LocalServer::close()
{
    if (!isListening())
        return;
    // The notifier must go before the descriptor it watches is closed.
    delete m_notifier;
    m_notifier = nullptr;
    m_resume.stop();
    m_listener.reset();
    // Once our socket file was removed by hand, another instance may have bound its own at the
    // same path: that one is not ours to remove.
    const QByteArray native = QFile::encodeName(m_path);
    struct stat st = {};
    if (::lstat(native.constData(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode)
        ::unlink(native.constData());
    m_path.clear();
}

int LocalServer::takeConnection()
{
    if (!isListening())
        return -1;
    for (;;) {
        const int fd = ::accept4(m_listener.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0)
            return fd;
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        // EAGAIN only means the queue is empty.
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            pauseAccepting(); // out of descriptors or memory, most likely
        return -1;
    }
}

// The connection stays queued, so the socket is still readable and the notifier announces it again
// once the 100 ms are over.
void LocalServer::pauseAccepting()
{
    m_notifier->setEnabled(false);
    m_resume.start(kResumeAfterMs);
}

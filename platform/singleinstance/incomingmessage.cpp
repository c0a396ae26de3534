#include "incomingmessage.h"

#include "messageframe.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>

#include <sys/socket.h>

IncomingMessage::IncomingMessage(int fd, int timeoutMs, QObject* parent)
    : QObject(parent), m_socket(fd), m_reader(new QSocketNotifier(fd, QSocketNotifier::Read, this))
{
    // Bytes that arrived before this object existed wake the notifier all the same.
    connect(m_reader, &QSocketNotifier::activated, this, &IncomingMessage::readAvailable);
    connect(&m_timer, &QTimer::timeout, this, &IncomingMessage::end);
    m_timer.setSingleShot(true);
    m_timer.start(timeoutMs);
}

// Reads no further than the header before the length is known, so a lying peer never makes us
// buffer more than the limit.
void IncomingMessage::readAvailable()
{
    if (m_done)
        return;
    if (m_payloadLength < 0) {
        const Fill header = fill(MessageFrame::kHeaderBytes);
        if (header != Fill::Complete) {
            if (header == Fill::Ended)
                end();
            return;
        }
        const std::optional<quint32> length = MessageFrame::payloadLength(m_buffer);
        m_buffer.clear();
        if (!length) {
            end();
            return;
        }
        m_payloadLength = *length;
    }
    const Fill payload = fill(m_payloadLength);
    if (payload != Fill::Complete) {
        if (payload == Fill::Ended)
            end();
        return;
    }
    const std::optional<QString> text = MessageFrame::decodePayload(m_buffer);
    // A sender waits for our answer after its one message; anything more is not our protocol.
    if (!text || peerSentMore()) {
        end();
        return;
    }
    finish(*text);
}

// Reads until the buffer holds wanted bytes or the socket has no more for now. A peer that closes
// before, or a broken connection, ends the exchange.
IncomingMessage::Fill IncomingMessage::fill(qint64 wanted)
{
    char chunk[4096];
    while (m_buffer.size() < wanted) {
        const size_t size = size_t(std::min<qint64>(wanted - m_buffer.size(), qint64(sizeof chunk)));
        const ssize_t n = ::recv(m_socket.get(), chunk, size, MSG_DONTWAIT);
        if (n > 0) {
            m_buffer.append(chunk, qsizetype(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return Fill::Waiting;
        return Fill::Ended;
    }
    return Fill::Complete;
}

bool IncomingMessage::peerSentMore() const
{
    char byte = 0;
    ssize_t n;
    do
        n = ::recv(m_socket.get(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    return n > 0;
}

void IncomingMessage::finish(const QString& message)
{
    m_done = true;
    m_reader->setEnabled(false);
    m_message = message;
    writeAcknowledge();
}

// One byte into a socket that has sent us nothing back fits at once; should it not, we wait for
// room within the time-out. A peer that is gone already costs no signal. Only a message whose
// sender has the answer is handed on: one that gave up waiting runs on its own with its files.
void IncomingMessage::writeAcknowledge()
{
    const char answer = MessageFrame::kAcknowledge;
    ssize_t n;
    do
        n = ::send(m_socket.get(), &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        if (!m_writer) {
            m_writer = new QSocketNotifier(m_socket.get(), QSocketNotifier::Write, this);
            connect(m_writer, &QSocketNotifier::activated, this, &IncomingMessage::writeAcknowledge);
        }
        return;
    }
    const bool answered = n == 1;
    end();
    if (answered)
        emit received(m_message);
}

void IncomingMessage::end()
{
    m_done = true;
    m_timer.stop();
    // Notifiers leave the event loop before their descriptor goes.
    m_reader->setEnabled(false);
    if (m_writer)
        m_writer->setEnabled(false);
    m_socket.reset();
    deleteLater();
}

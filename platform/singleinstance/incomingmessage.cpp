#include "incomingmessage.h"

#include "messageframe.h"

#include <QLocalSocket>

IncomingMessage::IncomingMessage(QLocalSocket* socket, int timeoutMs, QObject* parent)
    : QObject(parent), m_socket(socket)
{
    m_socket->setParent(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &IncomingMessage::readAvailable);
    connect(m_socket, &QLocalSocket::disconnected, this, &QObject::deleteLater);
    connect(&m_timer, &QTimer::timeout, this, &IncomingMessage::drop);
    m_timer.setSingleShot(true);
    m_timer.start(timeoutMs);
    // Bytes may have arrived before this object existed.
    if (m_socket->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &IncomingMessage::readAvailable, Qt::QueuedConnection);
}

void IncomingMessage::readAvailable()
{
    if (m_done)
        return;
    if (m_payloadLength < 0 && !readHeader())
        return;
    if (m_payloadLength >= 0)
        readPayload();
}

// Reads no further than the header, so a lying peer never makes us buffer more than the limit.
bool IncomingMessage::readHeader()
{
    m_buffer += m_socket->read(MessageFrame::kHeaderBytes - m_buffer.size());
    if (m_buffer.size() < MessageFrame::kHeaderBytes)
        return false;
    const std::optional<quint32> length = MessageFrame::payloadLength(m_buffer);
    m_buffer.clear();
    if (!length) {
        drop();
        return false;
    }
    m_payloadLength = *length;
    return true;
}

bool IncomingMessage::readPayload()
{
    m_buffer += m_socket->read(m_payloadLength - m_buffer.size());
    if (m_buffer.size() < m_payloadLength)
        return false;
    const std::optional<QString> text = MessageFrame::decodePayload(m_buffer);
    // A sender waits for our answer after its one message; anything more is not our protocol.
    if (!text || m_socket->bytesAvailable() > 0) {
        drop();
        return false;
    }
    finish(*text);
    return true;
}

void IncomingMessage::finish(const QString& message)
{
    m_done = true;
    m_timer.stop();
    m_socket->putChar(MessageFrame::kAcknowledge);
    m_socket->flush();
    emit received(message);
    m_socket->disconnectFromServer();
}

void IncomingMessage::drop()
{
    m_done = true;
    m_timer.stop();
    m_socket->abort();
    deleteLater();
}

#pragma once

#include "localsocket.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

// One connection from a later start: reads its single framed message, acknowledges it, closes and
// hands the message on.
// A peer that announces too long a message, sends bytes that are no UTF-8 or more than one
// message, or does not finish within the time-out is dropped without an answer. Deletes itself
// when the connection ends. Never waits for the peer: it reads and writes only what the socket
// takes at once and returns to the event loop.
class IncomingMessage : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of fd, a connected non-blocking socket.
    IncomingMessage(int fd, int timeoutMs, QObject* parent = nullptr);

    // Ends the exchange at once; a message not yet received then gets no answer.
    void cancel() { end(); }

signals:
    void received(const QString& message);

private:
    enum class Fill { Complete, Waiting, Ended };

    void readAvailable();
    Fill fill(qint64 wanted);
    bool peerSentMore() const;
    void finish(const QString& message);
    void writeAcknowledge();
    void end();

    LocalSocket::Descriptor m_socket;
    QSocketNotifier* m_reader;
    QSocketNotifier* m_writer = nullptr;
    QTimer m_timer;
    QByteArray m_buffer;
    QString m_message;
    qint64 m_payloadLength = -1; // -1 while the header is incomplete
    bool m_done = false;
};

#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QLocalSocket;

// One connection from a later start: reads its single framed message, acknowledges it and closes.
// A peer that announces too long a message, sends bytes that are no UTF-8 or more than one
// message, or does not finish within the time-out is dropped without an answer. Deletes itself
// when the connection ends.
class IncomingMessage : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of socket.
    IncomingMessage(QLocalSocket* socket, int timeoutMs, QObject* parent = nullptr);

signals:
    void received(const QString& message);

private:
    void readAvailable();
    bool readHeader();
    bool readPayload();
    void finish(const QString& message);
    void drop();

    QLocalSocket* m_socket;
    QTimer m_timer;
    QByteArray m_buffer;
    qint64 m_payloadLength = -1; // -1 while the header is incomplete
    bool m_done = false;
};

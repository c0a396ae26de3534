#pragma once

#include "localsocket.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <sys/types.h>

class QSocketNotifier;

// Listens on a socket file and hands out the connections made to it, each as a non-blocking,
// close-on-exec descriptor. The socket file goes when the server closes, unless another socket
// has taken its place meanwhile. Connections wait in the socket's queue until startAccepting.
class LocalServer : public QObject
{
    Q_OBJECT

public:
    enum class ListenResult { Listening, AddressInUse, Failed };

    explicit LocalServer(QObject* parent = nullptr);
    ~LocalServer() override;

    // Binds to path, which must not exist yet; an existing file, live or stale, is AddressInUse.
    ListenResult listen(const QString& path);
    bool isListening() const { return m_listener.valid(); }
    // From now on newConnection tells of waiting connections, those made before included.
    void startAccepting();
    void close();

    // The next waiting connection, to be closed by the caller; -1 when none is waiting.
    int takeConnection();

signals:
    // Connections are waiting: take them with takeConnection.
    void newConnection();

private:
    void pauseAccepting();

    LocalSocket::Descriptor m_listener;
    QSocketNotifier* m_notifier = nullptr;
    // Running out of descriptors would wake us for the same waiting connection again at once.
    QTimer m_resume;
    bool m_accepting = false;
    QString m_path;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

#pragma once

#include <QObject>
#include <QString>

class LocalServer;

// One running instance per application, user and display. The first start listens on a local
// socket; later starts hand their messages to it with sendMessage and end.
//
// The socket lies in a directory that only this user can enter, and its name carries the
// application id, the user name and $DISPLAY. Both ends also ask the kernel who is on the other
// side and deal only with this user, so a socket that another user put at our path (while the
// directory was open to all, say) neither receives our messages nor sends us any. Messages are framed as in MessageFrame; each one is acknowledged by the receiver.
// Bringing a window to the front on a message is WindowActivator's job, which keeps this class
// free of widgets.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class ListenResult {
        Listening,       // this instance now receives the messages of later starts
        AnotherInstance, // a live instance listens already: hand over to it with sendMessage
        Failed           // no socket could be set up; run on without receiving
    };

    // The socket lies in InstanceName::privateSocketDirectory().
    explicit SingleInstance(const QString& appId, QObject* parent = nullptr);
    // The socket lies in socketDirectory, which must be private to this user (see
    // InstanceName::ensurePrivateDirectory); mainly for tests.
    SingleInstance(const QString& appId, const QString& socketDirectory, QObject* parent = nullptr);
    ~SingleInstance() override;

    const QString& id() const { return m_id; }
    // The full path of the local socket; empty when no private directory could be had.
    const QString& serverName() const { return m_serverName; }

    // True only when a running instance with the same id received message within timeoutMs.
    // Blocks the calling thread meanwhile; a message longer than MessageFrame::kMaxMessageBytes
    // is not sent, and neither is one to a socket that another user listens on.
    bool sendMessage(const QString& message, int timeoutMs);

    // Makes this the instance that later starts find. A socket file left behind by an instance that
    // crashed is removed first, and so is one that another user bound or listens on; a socket that
    // an instance of ours still listens on is never removed, however busy that instance is.
    // Messages sent from now on wait, unanswered, until startReceiving: a later start is told that
    // its files were taken only once something here can open them, and a start that ends before
    // that leaves their senders to run on their own.
    ListenResult listen();
    bool isListening() const;
    // From now on the messages of later starts, those waiting included, are read, acknowledged and
    // handed out through messageReceived.
    void startReceiving();
    // Stops receiving for good, when the instance is about to end: later starts find no instance
    // and run on their own, and a start whose message has not been received yet gets no answer,
    // so it never takes an ending instance for one that took its files. The socket file goes.
    void close();

    // True once sendMessage or listen met another user's socket at our path: it was sent nothing,
    // and listen took the path for this instance.
    bool metForeignSocket() const { return m_metForeignSocket; }

    // How long a connected peer may take to deliver its whole message before it is dropped.
    void setPeerTimeout(int ms) { m_peerTimeoutMs = ms; }

signals:
    // One per received message, delivered through the event loop once its sender has the answer.
    void messageReceived(const QString& message);

private:
    void acceptConnections();

    QString m_id;
    QString m_serverName;
    LocalServer* m_server;
    int m_peerTimeoutMs = 5000;
    bool m_metForeignSocket = false;
};

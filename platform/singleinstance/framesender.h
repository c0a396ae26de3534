#pragma once

#include <QByteArray>
#include <QString>

// The later start's side of the exchange with a running instance.
namespace FrameSender {

enum class Result {
    Delivered,    // the listener acknowledged the frame
    NotDelivered, // nobody listens, or no acknowledgement came within the time-out
    ForeignPeer   // another user listens at path: it was sent nothing
};

// Connects to the socket at path, writes frame and reads the one-byte answer, all within
// timeoutMs, blocking the calling thread meanwhile. Returns at once when nobody listens at path
// or the listener runs as another user.
Result send(const QString& path, const QByteArray& frame, int timeoutMs);

} // namespace FrameSender

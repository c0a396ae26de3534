#pragma once

#include <QByteArray>
#include <QString>

// The later start's side of the exchange with a running instance.
namespace FrameSender {

// Connects to the socket at path, writes frame and reads the one-byte answer, all within
// timeoutMs, blocking the calling thread meanwhile. True only when the answer is the
// acknowledgement; false at once when nobody listens at path.
bool send(const QString& path, const QByteArray& frame, int timeoutMs);

} // namespace FrameSender

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The wire format between a later start and the running instance: one message per connection,
// a 4-byte big-endian length followed by that many bytes of UTF-8; the receiver answers with
// one acknowledgement byte once it holds the whole message.
namespace MessageFrame {

inline constexpr int kHeaderBytes = 4;
// Far above any list of file names a start hands over, far below anything that could hurt.
inline constexpr quint32 kMaxMessageBytes = 64 * 1024;
inline constexpr char kAcknowledge = '\x06';

// The framed message; empty when its UTF-8 form is longer than kMaxMessageBytes.
QByteArray encode(const QString& message);

// The length announced by a header of kHeaderBytes bytes; nothing when it exceeds the limit.
std::optional<quint32> payloadLength(const QByteArray& header);

// The text of a payload; nothing when it is not valid UTF-8.
std::optional<QString> decodePayload(const QByteArray& payload);

} // namespace MessageFrame

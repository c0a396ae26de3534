/*
 * Builds and checks the two parts of a frame, length and text, without doing any input or output
 * itself.
 */
#include "messageframe.h"

#include <QStringDecoder>
#include <QtEndian>

namespace MessageFrame {

QByteArray encode(const QString& message)
{
    const QByteArray payload = message.toUtf8();
    // Empty can only mean too long: even an empty message yields four header bytes.
    if (quint64(payload.size()) > kMaxMessageBytes)
        return {};
    QByteArray frame(kHeaderBytes, '\0');
    qToBigEndian(quint32(payload.size()), frame.data());
    return frame + payload;
}

std::optional<quint32> payloadLength(const QByteArray& header)
{
    if (header.size() != kHeaderBytes)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(header.constData());
    if (length > kMaxMessageBytes)
        return std::nullopt;
    return length;
}

std::optional<QString> decodePayload(const QByteArray& payload)
{
    // Stateless makes a character cut off at the end an error instead of keeping it for a later
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(payload);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

} // namespace MessageFrame

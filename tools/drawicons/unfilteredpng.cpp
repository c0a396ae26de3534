/*
 * Writes an image as a PNG whose rows use no filter, so a reader has no row filters to undo. The
 * whole file is put together in memory, with appendChunk() adding length and checksum to each
 * part, and only then goes to disk.
 */
#include "unfilteredpng.h"

#include <QFile>
#include <QImage>
#include <QtEndian>

#include <array>

namespace {

quint32 crc32(const QByteArray& bytes)
{
    // Built once, on the first call: entry n is the remainder of byte n after eight shift steps.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (char byte : bytes)
        c = table[(c ^ quint8(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void appendNumber(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    // The checksum covers type and data but not the length, so these two are joined first.
    const QByteArray typed = QByteArray(type, 4) + data;
    appendNumber(out, quint32(data.size()));
    out.append(typed);
    appendNumber(out, crc32(typed));
}

} // namespace

bool writeUnfilteredPng(const QImage& image, const QString& path)
{
    const bool alpha = image.hasAlphaChannel();
    // Both formats store bytes in the order red, green, blue on any machine, and RGBA8888 keeps
    // alpha unmultiplied, as PNG expects.
    const QImage pixels = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const qsizetype rowBytes = qsizetype(pixels.width()) * (alpha ? 4 : 3);

    QByteArray header;
    appendNumber(header, quint32(pixels.width()));
    appendNumber(header, quint32(pixels.height()));
    // 8 bits a channel, true colour with or without alpha, the one compression and filter method, no interlace
    header.append(char(8)).append(char(alpha ? 6 : 2)).append(char(0)).append(char(0)).append(char(0));

    QByteArray rows;
    rows.reserve((rowBytes + 1) * pixels.height());
    for (int y = 0; y < pixels.height(); ++y) {
        rows.append(char(0)); // filter type None
        // QImage pads its lines to multiples of 4 bytes, so only the pixel bytes are copied: 9 of
        // 12 for three RGB pixels.
        rows.append(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
    }

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    // Without a known resolution the chunk is left out, as it is optional.
    if (pixels.dotsPerMeterX() > 0 && pixels.dotsPerMeterY() > 0) {
        QByteArray resolution;
        appendNumber(resolution, quint32(pixels.dotsPerMeterX()));
        appendNumber(resolution, quint32(pixels.dotsPerMeterY()));
        resolution.append(char(1)); // per metre
        appendChunk(png, "pHYs", resolution);
    }
    // qCompress writes a zlib stream behind the length it puts first.
    appendChunk(png, "IDAT", qCompress(rows, 9).mid(4));
    appendChunk(png, "IEND", QByteArray());

    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(png) == png.size();
}

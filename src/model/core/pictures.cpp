#include "pictures.h"

#include <QHash>
#include <QImageReader>
#include <QResource>

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// The collection is PNG throughout. Naming the format spares the reader a look at every image
// plug-in, which loads them all at the first picture.
void preferPng(QImageReader& reader, const QString& name)
{
    if (name.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        reader.setFormat(QByteArrayLiteral("png"));
        reader.setAutoDetectImageFormat(false);
    }
}

// A PNG names its size in the first chunk, right behind the signature: the palette measures
// every picture of every page at start-up, and the full image reader took milliseconds for it.
QSize pngHeaderSize(const QResource& resource)
{
    static constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                  0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    constexpr qint64 headerBytes = sizeof signature + 8;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression
        || resource.size() < headerBytes)
        return QSize();
    const uchar* data = resource.data();
    if (!std::equal(std::begin(signature), std::end(signature), data))
        return QSize();
    const auto bigEndian = [](const uchar* p) { return qint64(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; };
    const qint64 width = bigEndian(data + sizeof signature);
    const qint64 height = bigEndian(data + sizeof signature + 4);
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max())
        return QSize();
    return QSize(int(width), int(height));
}

QHash<QString, QPixmap>& loadedPictures()
{
    static QHash<QString, QPixmap> loaded;
    return loaded;
}

} // namespace

QPixmap readPicture(const QString& name)
{
    if (name.isEmpty())
        return QPixmap();
    QImageReader reader(QStringLiteral(":/images/") + name);
    preferPng(reader, name);
    return QPixmap::fromImageReader(&reader);
}

QPixmap picture(const QString& name)
{
    QHash<QString, QPixmap>& loaded = loadedPictures();
    if (name.isEmpty())
        return QPixmap();
    auto it = loaded.constFind(name);
    if (it == loaded.constEnd())
        it = loaded.insert(name, readPicture(name));
    return it.value();
}

QSize pictureSize(const QString& name)
{
    if (name.isEmpty())
        return QSize();
    const QHash<QString, QPixmap>& loaded = loadedPictures();
    if (auto it = loaded.constFind(name); it != loaded.constEnd())
        return it->isNull() ? QSize() : it->size();
    const QString path = QStringLiteral(":/images/") + name;
    if (const QSize size = pngHeaderSize(QResource(path)); size.isValid())
        return size;
    QImageReader reader(path);
    preferPng(reader, name);
    const QSize size = reader.size();
    return size.isValid() ? size : QSize();
}

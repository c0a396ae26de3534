#include "pictures.h"

#include <QHash>
#include <QImageReader>

namespace {

QHash<QString, QPixmap>& loadedPictures()
{
    static QHash<QString, QPixmap> loaded;
    return loaded;
}

} // namespace

QPixmap picture(const QString& name)
{
    QHash<QString, QPixmap>& loaded = loadedPictures();
    if (name.isEmpty())
        return QPixmap();
    auto it = loaded.constFind(name);
    if (it == loaded.constEnd())
        it = loaded.insert(name, QPixmap(QStringLiteral(":/images/") + name));
    return it.value();
}

QSize pictureSize(const QString& name)
{
    if (name.isEmpty())
        return QSize();
    const QHash<QString, QPixmap>& loaded = loadedPictures();
    if (auto it = loaded.constFind(name); it != loaded.constEnd())
        return it->isNull() ? QSize() : it->size();
    const QSize size = QImageReader(QStringLiteral(":/images/") + name).size();
    return size.isValid() ? size : QSize();
}

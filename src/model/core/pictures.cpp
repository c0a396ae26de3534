#include "pictures.h"

#include <QHash>

QPixmap picture(const QString& name)
{
    static QHash<QString, QPixmap> loaded;
    if (name.isEmpty())
        return QPixmap();
    auto it = loaded.constFind(name);
    if (it == loaded.constEnd())
        it = loaded.insert(name, QPixmap(QStringLiteral(":/images/") + name));
    return it.value();
}

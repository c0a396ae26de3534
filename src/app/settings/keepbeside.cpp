#include "keepbeside.h"

#include "core/regularfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSuffix = QStringLiteral(".unreadable-");

bool sameBytes(const QString& one, const QString& other)
{
    QFile a(one), b(other);
    if (a.size() != b.size() || !RegularFile::open(a, QIODevice::ReadOnly) || !RegularFile::open(b, QIODevice::ReadOnly))
        return false;
    constexpr qint64 chunk = 1024 * 1024;
    while (!a.atEnd()) {
        const QByteArray bytes = a.read(chunk);
        if (bytes.isEmpty() || bytes != b.read(chunk))
            return false;
    }
    return b.atEnd();
}

// An earlier copy of real beside it with the same bytes; empty when there is none.
QString earlierCopy(const QString& real)
{
    const QFileInfo info(real);
    const QDir folder = info.dir();
    const QStringList copies =
        folder.entryList({info.fileName() + kSuffix + QLatin1Char('*')}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : copies) {
        const QString copy = folder.filePath(name);
        if (sameBytes(real, copy))
            return copy;
    }
    return {};
}

} // namespace

bool keepBeside(const QString& fileName, QString* keptAs, QString* reason)
{
    keptAs->clear();
    const QString real = QFileInfo(fileName).canonicalFilePath();
    if (real.isEmpty())
        return true;
    if (const QString copy = earlierCopy(real); !copy.isEmpty()) {
        *keptAs = copy;
        return true;
    }
    const QString stem = real + kSuffix + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n <= 1000; ++n) {
        const QString target = n == 1 ? stem : stem + QLatin1Char('-') + QString::number(n);
        // QFile::rename never replaces a file of the new name.
        QFile file(real);
        if (file.rename(target)) {
            *keptAs = target;
            return true;
        }
        if (!QFileInfo::exists(target)) {
            *reason = file.errorString();
            return false;
        }
    }
    *reason = QStringLiteral("no free name beside it");
    return false;
}

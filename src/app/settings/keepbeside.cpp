#include "keepbeside.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

bool keepBeside(const QString& fileName, QString* keptAs, QString* reason)
{
    keptAs->clear();
    const QString real = QFileInfo(fileName).canonicalFilePath();
    if (real.isEmpty())
        return true;
    const QString stem = real + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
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

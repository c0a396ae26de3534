/*
 * Opens a settings file, passes its bytes to RootChildParser and turns the outcome into one
 * Status. The checks by name come first, then the open, the stamp, the read and the parse, and
 * each step that fails returns at once. Missing and Read leave reason untouched. When Damaged is
 * returned, the visitor may already have acted on the elements that could be read.
 */
#include "settingsfile.h"

#include "core/regularfile.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

SettingsFile::Status fail(QString* reason, SettingsFile::Status status, const QString& why)
{
    if (reason)
        *reason = why;
    return status;
}

SettingsFile::Stamp stampFrom(const struct stat& st)
{
    return {qint64(st.st_dev),          qint64(st.st_ino),         qint64(st.st_size),        qint64(st.st_mtim.tv_sec),
            qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec)};
}

} // namespace

std::optional<SettingsFile::Stamp> SettingsFile::stampOf(const QString& fileName)
{
    struct stat st
    {};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return std::nullopt;
    return stampFrom(st);
}

SettingsFile::Status SettingsFile::read(const QString& fileName, const RootChildParser::Visitor& visit, QString* reason,
                                        std::optional<Stamp>* stamp)
{
    if (stamp)
        stamp->reset();
    const QFileInfo info(fileName);
    if (!info.exists())
        return Missing;
    if (!info.isFile())
        return fail(reason, NotRegular, RegularFile::notRegularText());
    QFile file(fileName);
    QString why;
    if (!RegularFile::open(file, QIODevice::ReadOnly, &why))
        return fail(reason, Unreadable, why);
    // Taken from the open handle, not the name, so the stamp belongs to the file being read even
    // if another takes its name meanwhile.
    if (struct stat st{}; stamp && ::fstat(file.handle(), &st) == 0)
        *stamp = stampFrom(st);
    // One byte past the limit tells a file that is cut from one that just fits.
    QByteArray bytes = file.read(MAXBYTES + 1);
    const bool cut = bytes.size() > MAXBYTES;
    bytes.truncate(MAXBYTES);
    RootChildParser parser;
    parser.parse(bytes, visit);
    QString problem = parser.problem();
    // Replaces the parser's own complaint, which the cut itself may have caused.
    if (cut)
        problem = QStringLiteral("it is larger than %1 MiB, and only its first %1 MiB were read")
                      .arg(MAXBYTES / (1024 * 1024));
    if (problem.isEmpty())
        return Read;
    // A root without elements in which no problem was found has already returned Read.
    if (parser.elements() == 0)
        return fail(reason, Unreadable, QStringLiteral("nothing in it could be read (%1)").arg(problem));
    return fail(reason, Damaged, problem);
}

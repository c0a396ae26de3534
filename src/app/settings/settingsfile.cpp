#include "settingsfile.h"

#include "core/regularfile.h"
#include "linkedlibxml2.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/encoding.h>

#include <sys/stat.h>

namespace {

SettingsFile::Status fail(QString* reason, SettingsFile::Status status, const QString& why)
{
    if (reason)
        *reason = why;
    return status;
}

// Drops the NUL bytes at the end, but not those that belong to the last character of a UTF-16
// or UCS-4 file, told by its first bytes as libxml2 tells it.
void dropTrailingNuls(QByteArray& bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes.at(end - 1) == '\0')
        --end;
    if (end == bytes.size())
        return;
    qsizetype unit = 1;
    switch (xmlDetectCharEncoding(reinterpret_cast<const unsigned char*>(bytes.constData()), int(qMin(bytes.size(), qsizetype(4))))) {
    case XML_CHAR_ENCODING_UTF16LE:
    case XML_CHAR_ENCODING_UTF16BE:
        unit = 2;
        break;
    case XML_CHAR_ENCODING_UCS4LE:
    case XML_CHAR_ENCODING_UCS4BE:
    case XML_CHAR_ENCODING_UCS4_2143:
    case XML_CHAR_ENCODING_UCS4_3412:
        unit = 4;
        break;
    default:
        break;
    }
    bytes.truncate(qMin(bytes.size(), (end + unit - 1) / unit * unit));
}

SettingsFile::Stamp stampFrom(const struct stat& st)
{
    return {qint64(st.st_dev), qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec),
            qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec), qint64(st.st_ctim.tv_nsec)};
}

} // namespace

std::optional<SettingsFile::Stamp> SettingsFile::stampOf(const QString& fileName)
{
    struct stat st{};
    if (::stat(QFile::encodeName(fileName).constData(), &st) != 0)
        return std::nullopt;
    return stampFrom(st);
}

SettingsFile::Status SettingsFile::read(const QString& fileName, const RootChildParser::Visitor& visit, QString* reason,
                                        std::optional<Stamp>* stamp)
{
    if (stamp)
        stamp->reset();
    if (!LinkedLibxml2::usable())
        return fail(reason, ForeignLibxml2, LinkedLibxml2::mismatch());
    const QFileInfo info(fileName);
    if (!info.exists())
        return Missing;
    if (!info.isFile())
        return fail(reason, NotRegular, RegularFile::notRegularText());
    QFile file(fileName);
    QString why;
    if (!RegularFile::open(file, QIODevice::ReadOnly, &why))
        return fail(reason, Unreadable, why);
    if (struct stat st{}; stamp && ::fstat(file.handle(), &st) == 0)
        *stamp = stampFrom(st);
    // One byte past the limit tells a file that is cut from one that just fits.
    QByteArray bytes = file.read(MAXBYTES + 1);
    const bool cut = bytes.size() > MAXBYTES;
    bytes.truncate(MAXBYTES);
    dropTrailingNuls(bytes);
    RootChildParser parser;
    parser.parse(bytes, visit);
    QString problem = parser.problem();
    if (cut)
        problem = QStringLiteral("it is larger than %1 MiB, and only its first %1 MiB were read").arg(MAXBYTES / (1024 * 1024));
    if (problem.isEmpty())
        return Read;
    if (parser.elements() == 0)
        return fail(reason, Unreadable, QStringLiteral("nothing in it could be read (%1)").arg(problem));
    return fail(reason, Damaged, problem);
}

#include "copyname.h"

#include "newfile.h"

#include <QCryptographicHash>

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>

namespace CopyName {

namespace {

// Stems longer than this are cut and told apart by a hash of the whole, so that the copy's name (with
// the mark, the identity and the random part) fits the 255 bytes a folder takes.
constexpr qsizetype STEMBYTES = 200;
constexpr qsizetype HASHDIGITS = 16;

struct Escape
{
    char plain;
    const char* written;
};
constexpr Escape ESCAPES[] = {{'%', "%25"}, {'/', "%2F"}, {'~', "%7E"}};

} // namespace

QByteArray stemOf(const QByteArray& nameOrPath)
{
    QByteArray key;
    key.reserve(nameOrPath.size());
    for (const char c : nameOrPath) {
        const auto escape =
            std::find_if(std::begin(ESCAPES), std::end(ESCAPES), [c](const Escape& e) { return e.plain == c; });
        if (escape == std::end(ESCAPES))
            key.append(c);
        else
            key.append(escape->written);
    }
    if (key.size() <= STEMBYTES)
        return key;
    // A character is not cut in two, so the cut stem still reads as the file's start.
    qsizetype end = STEMBYTES - HASHDIGITS - 4;
    while (end > 0 && (uchar(key.at(end)) & 0xC0) == 0x80)
        --end;
    return key.left(end) + '~' + QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(HASHDIGITS);
}

QByteArray identityOf(int fd)
{
    struct statx st = {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_INO | STATX_BTIME, &st) != 0)
        return {};
    if (!(st.stx_mask & STATX_BTIME))
        st.stx_btime = {};
    const QByteArray whole = QByteArray::number(st.stx_dev_major) + ':' + QByteArray::number(st.stx_dev_minor) + ':'
        + QByteArray::number(qulonglong(st.stx_ino)) + ':' + QByteArray::number(qlonglong(st.stx_btime.tv_sec)) + '.'
        + QByteArray::number(st.stx_btime.tv_nsec);
    return QCryptographicHash::hash(whole, QCryptographicHash::Sha1).toHex().left(HASHDIGITS);
}

QByteArray randomName(const QByteArray& stem, const QByteArray& identity)
{
    return SaveNames::randomName(stem, MARK + identity);
}

bool isCopyOf(const QByteArray& entry, const QByteArray& stem, const QByteArray& identity)
{
    const qsizetype mark = entry.lastIndexOf(MARK);
    return mark > 0 && (stem.isEmpty() || entry.left(mark) == stem)
        && SaveNames::isRandomNameOf(entry, entry.left(mark), MARK + identity);
}

} // namespace CopyName

#include "copyname.h"

#include "newfile.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cctype>

#include <fcntl.h>
#include <sys/stat.h>

namespace CopyName {

namespace {

// Stems longer than this are cut and told apart by a hash of the whole, so that the copy's name (with
// the mark, the identity and the random part) fits the 255 bytes a folder takes.
constexpr qsizetype STEMBYTES = 200;
constexpr qsizetype HASHDIGITS = 16;
// Where an identity would be in the name of a copy of a file that has none, so that the name keeps
// its shape.
const QByteArray NOIDENTITY(HASHDIGITS, '0');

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
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_INO | STATX_BTIME, &st) != 0
        || !(st.stx_mask & STATX_BTIME))
        return {};
    // Not the device: a stick on another loop device, or a share mounted anew, shows another number
    // for the same file.
    const QByteArray whole = QByteArray::number(qulonglong(st.stx_ino)) + ':'
        + QByteArray::number(qlonglong(st.stx_btime.tv_sec)) + '.' + QByteArray::number(st.stx_btime.tv_nsec);
    return QCryptographicHash::hash(whole, QCryptographicHash::Sha1).toHex().left(HASHDIGITS);
}

QByteArray randomName(const QByteArray& stem, const QByteArray& identity)
{
    return SaveNames::randomName(stem, MARK + (identity.isEmpty() ? NOIDENTITY : identity));
}

QByteArray madeUnder(const QByteArray& entry)
{
    const qsizetype mark = entry.lastIndexOf(MARK);
    if (mark <= 0)
        return {};
    QByteArray stem = entry.left(mark);
    // Every '~' of a name is written out, so one in a stem is where it was cut; an escape cut in two
    // there tells nothing. Every '%' is written out too, so each one left starts an escape of ours.
    const qsizetype cut = stem.indexOf('~');
    if (cut >= 0) {
        stem.truncate(cut);
        const qsizetype escape = stem.lastIndexOf('%');
        if (escape >= 0 && escape > stem.size() - 3)
            stem.truncate(escape);
    }
    const QByteArray plain = QByteArray::fromPercentEncoding(stem);
    return cut >= 0 ? plain + "\u2026" : plain;
}

bool isCopyNamed(const QByteArray& entry, const QByteArray& stem)
{
    const QByteArray identity = entry.mid(stem.size() + MARK.size(), HASHDIGITS);
    return entry.startsWith(stem + MARK) && identity.size() == HASHDIGITS
        && std::all_of(identity.begin(), identity.end(), [](char c) { return std::isxdigit(uchar(c)); })
        && SaveNames::isRandomNameOf(entry, stem, MARK + identity);
}

bool isCopyOf(const QByteArray& entry, const QByteArray& stem, const QByteArray& identity)
{
    const qsizetype mark = entry.lastIndexOf(MARK);
    return !identity.isEmpty() && mark > 0 && (stem.isEmpty() || entry.left(mark) == stem)
        && SaveNames::isRandomNameOf(entry, entry.left(mark), MARK + identity);
}

} // namespace CopyName

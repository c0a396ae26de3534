#include "copyname.h"

#include "newfile.h"

#include <QCryptographicHash>

#include <algorithm>

namespace CopyName {

namespace {

// Stems longer than this are cut and told apart by a hash of the whole, so that the copy's name (with
// the mark and the random part) fits the 255 bytes a folder takes.
constexpr qsizetype STEMBYTES = 200;
constexpr qsizetype HASHDIGITS = 16;

struct Escape
{
    char plain;
    const char* written;
};
constexpr Escape ESCAPES[] = {{'%', "%25"}, {'/', "%2F"}, {'~', "%7E"}};

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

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

QByteArray stemOfCopy(const QByteArray& entry)
{
    const qsizetype mark = entry.lastIndexOf(MARK);
    if (mark <= 0)
        return {};
    const QByteArray stem = entry.left(mark);
    return SaveNames::isRandomNameOf(entry, stem, MARK) ? stem : QByteArray();
}

bool isShortened(const QByteArray& stem)
{
    const qsizetype tilde = stem.indexOf('~');
    return tilde >= 0 && stem.size() - tilde - 1 == HASHDIGITS
        && std::all_of(stem.begin() + tilde + 1, stem.end(), isHexDigit);
}

QByteArray nameOf(const QByteArray& stem)
{
    QByteArray name;
    for (qsizetype i = 0; i < stem.size(); ++i) {
        const char c = stem.at(i);
        if (c == '/' || c == '~')
            return {};
        if (c != '%') {
            name.append(c);
            continue;
        }
        const QByteArray written = stem.mid(i, 3);
        const auto escape = std::find_if(std::begin(ESCAPES), std::end(ESCAPES),
                                         [&written](const Escape& e) { return written == e.written; });
        if (escape == std::end(ESCAPES))
            return {};
        name.append(escape->plain);
        i += 2;
    }
    return name;
}

} // namespace CopyName

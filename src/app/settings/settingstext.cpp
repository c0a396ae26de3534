#include "settingstext.h"

#include <QRegularExpression>
#include <QStringConverter>

#include <cerrno>
#include <memory>
#include <optional>

#include <iconv.h>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The encoding the XML declaration at the very start of the bytes names, read as ASCII, wherever
// its pseudo-attribute stands in it; empty when there is none. The declaration ends at its first
// '>', which none of its values can hold.
QByteArray declaredEncoding(QByteArrayView bytes)
{
    if (!bytes.startsWith("<?xml") || bytes.size() < 6 || !isBlank(bytes.at(5)))
        return {};
    const qsizetype end = bytes.indexOf('>');
    static const QRegularExpression encoding(
        QStringLiteral(R"([ \t\r\n]encoding[ \t\r\n]*=[ \t\r\n]*(["'])([A-Za-z][A-Za-z0-9._-]*)\1)"));
    const QRegularExpressionMatch named = encoding.match(QString::fromLatin1(end < 0 ? bytes : bytes.first(end)));
    return named.hasMatch() ? named.captured(2).toLatin1() : QByteArray();
}

// The bytes one character of the encoding takes at least: a byte, but in UTF-16 and UTF-32 (the
// only encodings of more, which only a byte order mark or the shape of the first '<' shows) a unit.
qsizetype unitOf(const QByteArray& encoding)
{
    return encoding.startsWith("UTF-32") ? 4 : encoding.startsWith("UTF-16") ? 2 : 1;
}

// Of the NUL bytes at the end, which a file cut short by a power cut often ends in, those that do
// not belong to the last character.
qsizetype withoutTrailingNuls(QByteArrayView bytes, qsizetype unit)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes.at(end - 1) == '\0')
        --end;
    return qMin(bytes.size(), (end + unit - 1) / unit * unit);
}

struct IconvClose
{
    void operator()(void* decoder) const { iconv_close(static_cast<iconv_t>(decoder)); }
};
using Decoder = std::unique_ptr<void, IconvClose>;

// The C library's decoder from the encoding into UTF-8, through which libxml2 reads every encoding
// but its few own; none when the C library does not know the encoding.
Decoder decoderFrom(const QByteArray& encoding)
{
    const iconv_t decoder = iconv_open("UTF-8", encoding.constData());
    return Decoder(decoder == iconv_t(-1) ? nullptr : decoder);
}

struct Decoded
{
    QByteArray utf8;
    // Where in utf8 the first U+FFFD put for bytes the decoder could not read stands; -1 when
    // there is none.
    qsizetype firstFault = -1;
};

// The bytes in UTF-8. A byte the decoder cannot read, or a unit where it is more than a byte, and
// a character cut short at the end read as U+FFFD.
Decoded decodeAll(const Decoder& decoder, QByteArrayView bytes, qsizetype unit)
{
    Decoded decoded;
    decoded.utf8.reserve(bytes.size() + bytes.size() / 2);
    char* in = const_cast<char*>(bytes.data());
    std::size_t left = std::size_t(bytes.size());
    char buffer[65536];
    while (left > 0) {
        char* out = buffer;
        std::size_t room = sizeof buffer;
        const std::size_t converted = iconv(static_cast<iconv_t>(decoder.get()), &in, &left, &out, &room);
        const int error = errno;
        decoded.utf8.append(buffer, out - buffer);
        if (converted != std::size_t(-1) || error == E2BIG)
            continue;
        if (decoded.firstFault < 0)
            decoded.firstFault = decoded.utf8.size();
        decoded.utf8.append("\xEF\xBF\xBD");
        const std::size_t skipped = qMin(std::size_t(unit), left);
        in += skipped;
        left -= skipped;
    }
    return decoded;
}

int lineAt(const QByteArray& utf8, qsizetype offset)
{
    return int(QByteArrayView(utf8).first(offset).count('\n')) + 1;
}

} // namespace

SettingsText SettingsText::decode(QByteArrayView bytes)
{
    SettingsText decoded;
    const auto note = [&decoded](const QString& problem) {
        if (decoded.problem.isEmpty())
            decoded.problem = problem;
    };
    const QString unknown = QStringLiteral("line 1: it is written in an encoding that cannot be read");
    QByteArray encoding = "UTF-8";
    if (const std::optional<QStringConverter::Encoding> shown = QStringConverter::encodingForData(bytes, u'<')) {
        encoding = QStringConverter::nameForEncoding(*shown);
    } else if (const QByteArray declared = declaredEncoding(bytes); !declared.isEmpty()) {
        const Decoder probe = decoderFrom(declared);
        if (!probe) {
            decoded.problem = unknown;
            return decoded;
        }
        // A declaration in ASCII bytes that names UTF-16 or EBCDIC is not in the encoding it
        // names; as libxml2 does, the file is then read as UTF-8.
        const Decoded start = decodeAll(probe, bytes.first(5), 1);
        if (start.firstFault < 0 && start.utf8 == "<?xml")
            encoding = declared;
        else
            note(QStringLiteral("line 1: it is not written in the encoding it names, %1").arg(QLatin1String(declared)));
    }
    const Decoder decoder = decoderFrom(encoding);
    if (!decoder) {
        decoded.problem = unknown;
        return decoded;
    }
    const qsizetype unit = unitOf(encoding);
    Decoded text = decodeAll(decoder, bytes.first(withoutTrailingNuls(bytes, unit)), unit);
    // A byte order mark is no character of the text.
    if (text.utf8.startsWith("\xEF\xBB\xBF")) {
        text.utf8.remove(0, 3);
        text.firstFault -= text.firstFault > 0 ? 3 : 0;
    }
    if (text.firstFault >= 0)
        note(QStringLiteral("line %1: it holds bytes that are not %2")
                 .arg(lineAt(text.utf8, text.firstFault))
                 .arg(QLatin1String(encoding)));
    // libxml2 series differ in what they make of a NUL; here it reads as any character XML does
    // not allow.
    if (const qsizetype nul = text.utf8.indexOf('\0'); nul >= 0) {
        note(QStringLiteral("line %1: it holds a NUL character").arg(lineAt(text.utf8, nul)));
        text.utf8.replace(QByteArrayView("\0", 1), QByteArrayView("\xEF\xBF\xBD"));
    }
    decoded.utf8 = text.utf8;
    return decoded;
}

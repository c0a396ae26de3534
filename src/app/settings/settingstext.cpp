#include "settingstext.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>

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

// Of the NUL bytes at the end, which a file cut short by a power cut often ends in, those that do
// not belong to the last character.
qsizetype withoutTrailingNuls(QByteArrayView bytes, const QByteArray& encoding)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes.at(end - 1) == '\0')
        --end;
    const qsizetype unit = encoding.startsWith("UTF-32") ? 4 : encoding.startsWith("UTF-16") ? 2 : 1;
    return qMin(bytes.size(), (end + unit - 1) / unit * unit);
}

int lineAt(QStringView text, qsizetype offset)
{
    return int(text.first(offset).count(u'\n')) + 1;
}

// The line of the first byte the decoder of that encoding cannot read: the bytes are decoded again
// by blocks up to the block it fails in, and through that block a byte at a time. The decoder keeps
// a character cut at the end of a piece for the next, so only a byte not of the encoding makes it
// fail; when none does, what it could not read is a character cut short at the end.
int firstUndecodableLine(QByteArrayView bytes, const QByteArray& encoding)
{
    constexpr qsizetype block = 4096;
    QStringDecoder byBlocks(encoding.constData());
    qsizetype lines = 0;
    qsizetype start = 0;
    for (; start < bytes.size(); start += block) {
        const QString piece = byBlocks(bytes.sliced(start, qMin(block, bytes.size() - start)));
        if (byBlocks.hasError())
            break;
        lines += piece.count(u'\n');
    }
    QStringDecoder byBytes(encoding.constData());
    // The decoder decodes only once its result is taken; so it holds a character cut at the
    // block's start.
    (void)QString(byBytes(bytes.first(qMin(start, bytes.size()))));
    for (qsizetype at = start; at < bytes.size(); ++at) {
        const QString piece = byBytes(bytes.sliced(at, 1));
        if (byBytes.hasError())
            break;
        lines += piece.count(u'\n');
    }
    return int(lines) + 1;
}

// The bytes with each byte 0x1A, 0x1C and 0x7F put where the decoder of that encoding reads the
// ASCII character of that code; empty where it reads them so already. IBM's tables, which ICU's
// decoders of the PC code pages (CP437, CP850, CP866 ...), of Shift_JIS and of CP949 follow, turn
// these three round (0x7F reads as SUB, which XML does not allow); libxml2 reads the file's bytes
// through the C library's tables, where each is its ASCII character. None of them is ever part of
// another character in such an encoding.
QByteArray withAsciiControls(QByteArrayView bytes, const QByteArray& encoding)
{
    const auto isControl = [](char16_t c) { return c == 0x1A || c == 0x1C || c == 0x7F; };
    char byteOf[0x80] = {};
    bool moved = false;
    for (const char byte : {'\x1A', '\x1C', '\x7F'}) {
        QStringDecoder alone(encoding.constData(), QStringConverter::Flag::Stateless);
        const QString read = alone(QByteArrayView(&byte, 1));
        if (alone.hasError() || read.size() != 1 || !isControl(read.at(0).unicode()))
            return {};
        byteOf[read.at(0).unicode()] = byte;
        moved = moved || read.at(0).unicode() != char16_t(byte);
    }
    if (!moved)
        return {};
    QByteArray own = bytes.toByteArray();
    for (char& byte : own) {
        if (isControl(char16_t(byte)))
            byte = byteOf[int(byte)];
    }
    return own;
}

// Where the text holds a UTF-16 surrogate without its pair (which the UTF-16 decoder passes on);
// -1 when it holds none.
qsizetype firstLoneSurrogate(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return i;
    }
    return -1;
}

} // namespace

SettingsText SettingsText::decode(QByteArrayView bytes)
{
    SettingsText decoded;
    const auto note = [&decoded](const QString& problem) {
        if (decoded.problem.isEmpty())
            decoded.problem = problem;
    };
    QByteArray encoding = "UTF-8";
    if (const std::optional<QStringConverter::Encoding> shown = QStringConverter::encodingForData(bytes, u'<')) {
        encoding = QStringConverter::nameForEncoding(*shown);
    } else if (const QByteArray declared = declaredEncoding(bytes); !declared.isEmpty()) {
        QStringDecoder probe(declared.constData());
        if (!probe.isValid()) {
            decoded.problem = QStringLiteral("line 1: it is written in an encoding that cannot be read");
            return decoded;
        }
        // A declaration in ASCII bytes that names UTF-16 or EBCDIC is not in the encoding it
        // names; as libxml2 does, the file is then read as UTF-8.
        if (QString(probe(bytes.first(5))) == QLatin1String("<?xml"))
            encoding = declared;
        else
            note(QStringLiteral("line 1: it is not written in the encoding it names, %1").arg(QLatin1String(declared)));
    }
    QStringDecoder decoder(encoding.constData(), QStringConverter::Flag::Stateless);
    QByteArrayView read = bytes.first(withoutTrailingNuls(bytes, encoding));
    const QByteArray ownControls = withAsciiControls(read, encoding);
    if (!ownControls.isEmpty())
        read = ownControls;
    QString text = decoder(read);
    if (decoder.hasError()) {
        note(QStringLiteral("line %1: it holds bytes that are not %2")
                 .arg(firstUndecodableLine(read, encoding))
                 .arg(QLatin1String(encoding)));
        // What ICU's decoders of Shift_JIS and EUC-JP put for such a byte; XML allows no U+001A.
        text.replace(QChar(0x1A), QChar::ReplacementCharacter);
    }
    if (const qsizetype lone = firstLoneSurrogate(text); lone >= 0)
        note(QStringLiteral("line %1: it holds bytes that are not %2")
                 .arg(lineAt(text, lone))
                 .arg(QLatin1String(encoding)));
    // libxml2 series differ in what they make of a NUL; here it reads as any character XML does
    // not allow.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) {
        note(QStringLiteral("line %1: it holds a NUL character").arg(lineAt(text, nul)));
        text.replace(QChar(0), QChar::ReplacementCharacter);
    }
    // The encoder puts U+FFFD for a lone surrogate.
    QStringEncoder toUtf8(QStringConverter::Utf8);
    decoded.utf8 = toUtf8(text);
    return decoded;
}

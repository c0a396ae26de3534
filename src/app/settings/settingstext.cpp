#include "settingstext.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <optional>

namespace {

int lineAt(const QByteArray& text, qsizetype offset)
{
    return int(QByteArrayView(text).first(offset).count('\n')) + 1;
}

int lineAt(const QString& text, qsizetype offset)
{
    return int(QStringView(text).first(offset).count(QLatin1Char('\n'))) + 1;
}

// The encoding a byte order mark or the first character '<' in UTF-16 or UTF-32 shows; otherwise
// the one the XML declaration names, read as ASCII; otherwise UTF-8.
QStringDecoder decoderFor(QByteArrayView bytes)
{
    constexpr auto flags = QStringConverter::Flag::Stateless;
    if (const std::optional<QStringConverter::Encoding> shown = QStringConverter::encodingForData(bytes, u'<'))
        return QStringDecoder(*shown, flags);
    static const QRegularExpression declaration(
        QStringLiteral(R"(^<\?xml\s[^>]*?\bencoding\s*=\s*(["'])([A-Za-z][A-Za-z0-9._-]*)\1)"));
    const QRegularExpressionMatch named = declaration.match(QString::fromLatin1(bytes.first(qMin(bytes.size(), 256))));
    const QByteArray name = named.hasMatch() ? named.captured(2).toLatin1() : QByteArray("UTF-8");
    return QStringDecoder(name.constData(), flags);
}

// Of the NUL bytes at the end, which a file cut short by a power cut often ends in, those that do
// not belong to the last character.
qsizetype withoutTrailingNuls(QByteArrayView bytes, const QStringDecoder& decoder)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes.at(end - 1) == '\0')
        --end;
    const QByteArrayView name(decoder.name());
    const qsizetype unit = name.startsWith("UTF-32") ? 4 : name.startsWith("UTF-16") ? 2 : 1;
    return qMin(bytes.size(), (end + unit - 1) / unit * unit);
}

// Just past the first `end` from `at`; the size of the text when there is none.
qsizetype past(const QByteArray& text, qsizetype at, const char* end)
{
    const qsizetype found = text.indexOf(end, at);
    return found < 0 ? text.size() : found + qsizetype(qstrlen(end));
}

// The first of `stops` from `at` that is not inside a quoted literal; the size of the text when
// there is none.
qsizetype outsideLiterals(const QByteArray& text, qsizetype at, QByteArrayView stops)
{
    while (at < text.size() && !stops.contains(text.at(at))) {
        const char c = text.at(at);
        at = c == '"' || c == '\'' ? past(text, at + 1, c == '"' ? "\"" : "'") : at + 1;
    }
    return at;
}

// Just past the comment or processing instruction that starts at `at`, passed over whole; -1 when
// none starts there.
qsizetype pastCommentOrInstruction(const QByteArray& text, qsizetype at)
{
    const QByteArrayView rest = QByteArrayView(text).sliced(at);
    if (rest.startsWith("<!--"))
        return past(text, at + 4, "-->");
    if (rest.startsWith("<?"))
        return past(text, at + 2, "?>");
    return -1;
}

// Where the declaration that starts at `from` ends: at its '>', passing over quoted literals, and,
// in its internal subset, over the comments, processing instructions and declarations there, so
// that a ']' or '>' inside them does not count. The size of the text when it never ends.
qsizetype documentTypeEnd(const QByteArray& text, qsizetype from)
{
    const qsizetype size = text.size();
    qsizetype at = outsideLiterals(text, from, "[>");
    if (at >= size || text.at(at) == '>')
        return qMin(size, at + 1);
    ++at;
    while (at < size && text.at(at) != ']') {
        if (const qsizetype end = pastCommentOrInstruction(text, at); end >= 0)
            at = end;
        else if (QByteArrayView(text).sliced(at).startsWith("<!"))
            at = qMin(size, outsideLiterals(text, at + 2, ">") + 1);
        else
            ++at;
    }
    if (at >= size)
        return size;
    ++at;
    while (at < size && QByteArrayView(" \t\r\n").contains(text.at(at)))
        ++at;
    return at < size && text.at(at) == '>' ? at + 1 : at;
}

// Blanks every document type declaration before the root's start tag. The comments and processing
// instructions there are passed over whole.
QString blankDocumentTypes(QByteArray& text)
{
    const qsizetype size = text.size();
    qsizetype at = 0;
    while (at < size) {
        const QByteArrayView rest = QByteArrayView(text).sliced(at);
        if (const qsizetype end = pastCommentOrInstruction(text, at); end >= 0) {
            at = end;
        } else if (rest.startsWith("<!DOCTYPE")) {
            const qsizetype end = documentTypeEnd(text, at + 9);
            for (qsizetype i = at; i < end; ++i) {
                if (text.at(i) != '\n')
                    text[i] = ' ';
            }
            if (end == size)
                return QStringLiteral("line %1: its document type declaration does not end").arg(lineAt(text, at));
            at = end;
        } else if (rest.startsWith("<") && !rest.startsWith("<!")) {
            break;
        } else {
            ++at;
        }
    }
    return {};
}

// Ends the text before the first stretch of too many '='.
QString cutBeforeCrowdedTag(QByteArray& text, int maxAttributes)
{
    qsizetype tag = -1;
    int equalsSigns = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '<') {
            tag = i;
            equalsSigns = 0;
        } else if (c == '=' && tag >= 0 && ++equalsSigns > maxAttributes) {
            const int line = lineAt(text, tag);
            text.truncate(tag);
            return QStringLiteral("line %1: a tag of more than %2 attributes").arg(line).arg(maxAttributes);
        }
    }
    return {};
}

} // namespace

SettingsText SettingsText::prepare(QByteArrayView bytes, int maxAttributes)
{
    SettingsText prepared;
    QStringDecoder decoder = decoderFor(bytes);
    if (!decoder.isValid()) {
        prepared.problem = QStringLiteral("line 1: it is written in an encoding that cannot be read");
        return prepared;
    }
    QString text = decoder(bytes.first(withoutTrailingNuls(bytes, decoder)));
    const auto note = [&prepared](const QString& problem) {
        if (prepared.problem.isEmpty())
            prepared.problem = problem;
    };
    // A declaration that names an encoding the file is not written in (UTF-16 or EBCDIC, where
    // its own bytes are ASCII) leaves nothing of it that could be read.
    if (bytes.startsWith("<?xml") && !text.startsWith(QLatin1String("<?xml"))) {
        prepared.problem = QStringLiteral("line 1: it is written in an encoding that cannot be read");
        return prepared;
    }
    if (decoder.hasError())
        note(QStringLiteral("line %1: it holds bytes that are not %2")
                 .arg(lineAt(text, qMax<qsizetype>(0, text.indexOf(QChar::ReplacementCharacter))))
                 .arg(QLatin1String(decoder.name())));
    // libxml2 series differ in what they make of a NUL; here it reads as any character XML does
    // not allow in a name.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) {
        note(QStringLiteral("line %1: it holds a NUL character").arg(lineAt(text, nul)));
        text.replace(QChar(0), QChar::ReplacementCharacter);
    }
    prepared.utf8 = text.toUtf8();
    note(blankDocumentTypes(prepared.utf8));
    note(cutBeforeCrowdedTag(prepared.utf8, maxAttributes));
    return prepared;
}

#include "settingstext.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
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
// the one the XML declaration names, read as ASCII; otherwise UTF-8. A byte order mark is kept as
// U+FEFF, so that the text encodes back to the very bytes.
QStringDecoder decoderFor(QByteArrayView bytes)
{
    constexpr auto flags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;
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

// Whether the encoding holds every Unicode character, so that no character read from it stands in
// for a byte it leaves undefined.
bool holdsAllOfUnicode(const QStringDecoder& decoder)
{
    return QByteArrayView(decoder.name()).startsWith("UTF-");
}

// Puts U+FFFD for what a decoder puts in place of a byte it cannot read, or passes on: ICU's
// substitute U+001A (Shift_JIS, EUC-JP), a lone surrogate (UTF-16, UTF-32) and, read from an
// encoding that does not hold all of Unicode, a C1 control or a private use character (the bytes
// windows-1252 leaves undefined, Big5's FF). XML allows none of the first two, and no one writes
// the others in a settings file.
void replaceSubstitutes(QString& text, bool allOfUnicode)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            continue;
        }
        const bool foreign = !allOfUnicode && ((c >= 0x80 && c <= 0x9F) || (c >= 0xE000 && c <= 0xF8FF));
        if (c == 0x1A || QChar::isSurrogate(c) || foreign)
            text[i] = QChar::ReplacementCharacter;
    }
}

// The first line on which the text does not encode back to the bytes it was read from; 0 when it
// does throughout.
int firstDamagedLine(QByteArrayView bytes, const QString& text, const QStringDecoder& decoder)
{
    QStringEncoder encoder(decoder.name(), QStringConverter::Flag::Stateless);
    const QByteArray back = encoder(text);
    if (back == bytes)
        return 0;
    const qsizetype common = std::mismatch(back.cbegin(), back.cend(), bytes.cbegin(), bytes.cend()).first - back.cbegin();
    QStringDecoder prefix(decoder.name(), QStringConverter::Flag::Stateless);
    return int(QString(prefix(bytes.first(common))).count(QLatin1Char('\n'))) + 1;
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

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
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
    while (at < size && isBlank(text.at(at)))
        ++at;
    return at < size && text.at(at) == '>' ? at + 1 : at;
}

// Where the root element's start tag begins: at the first '<' that starts no comment, processing
// instruction or declaration; the size of the text when there is none, which is noted. Before it,
// what is not blanks, comments, processing instructions with a target (the XML declaration is
// one) and document type declarations is noted as damage and passed over up to the next '<'. A
// processing instruction there ends before the next '<' when no "?>" comes first, so that a
// damaged XML declaration costs nothing after it.
qsizetype rootStart(const QByteArray& text, QString& problem)
{
    const qsizetype size = text.size();
    const auto note = [&](qsizetype at, const QString& what) {
        if (problem.isEmpty())
            problem = QStringLiteral("line %1: %2").arg(lineAt(text, at)).arg(what);
    };
    const auto nextTag = [&](qsizetype from) {
        const qsizetype found = text.indexOf('<', from);
        return found < 0 ? size : found;
    };
    qsizetype at = 0;
    while (at < size) {
        const QByteArrayView rest = QByteArrayView(text).sliced(at);
        if (isBlank(rest.front())) {
            ++at;
        } else if (rest.startsWith("<!--")) {
            const qsizetype end = text.indexOf("-->", at + 4);
            if (end < 0) {
                note(at, QStringLiteral("a comment before its root element does not end"));
                return size;
            }
            at = end + 3;
        } else if (rest.startsWith("<!DOCTYPE")) {
            const qsizetype end = documentTypeEnd(text, at + 9);
            if (end == size) {
                note(at, QStringLiteral("its document type declaration does not end"));
                return size;
            }
            at = end;
        } else if (rest.startsWith("<?")) {
            const qsizetype next = nextTag(at + 1);
            const qsizetype end = QByteArrayView(text).sliced(at, next - at).indexOf("?>", 2);
            const auto target = static_cast<unsigned char>(rest.size() > 2 ? rest.at(2) : ' ');
            const bool named = ((target | 0x20) >= 'a' && (target | 0x20) <= 'z') || target == '_' || target == ':'
                || target >= 0x80;
            if (end < 0 || !named) {
                note(at, QStringLiteral("a processing instruction before its root element is damaged"));
                at = next;
            } else {
                at += end + 2;
            }
        } else if (rest.size() > 1 && rest.front() == '<' && rest.at(1) != '!') {
            return at;
        } else {
            note(at, QStringLiteral("it holds what XML does not allow before its root element"));
            at = nextTag(at + 1);
        }
    }
    note(size, QStringLiteral("it holds no root element"));
    return size;
}

// Ends the text before the first tag of too many '=' from `from` on. A tag starts at each '<'
// but that of a comment, CDATA section, declaration or processing instruction, and ends at its
// '>' or the next '<'; a value there starts at a quote after '=' and blanks, and ends at the same
// quote or the next '<'. What a tag inside a comment holds counts, as the '=' before a quote that
// opens no value: what counts is all a parser could take for attributes, however it reads damage.
QString cutBeforeCrowdedTag(QByteArray& text, qsizetype from, int maxAttributes)
{
    enum class In { Text, Tag, AfterEquals, Value };
    In in = In::Text;
    char quote = 0;
    qsizetype tag = -1;
    int equalsSigns = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '<') {
            const char next = i + 1 < text.size() ? text.at(i + 1) : '\0';
            in = next == '!' || next == '?' ? In::Text : In::Tag;
            tag = i;
            equalsSigns = 0;
            continue;
        }
        switch (in) {
        case In::Text:
            break;
        case In::Value:
            if (c == quote)
                in = In::Tag;
            break;
        case In::AfterEquals:
            if (c == '"' || c == '\'') {
                in = In::Value;
                quote = c;
                break;
            }
            if (isBlank(c))
                break;
            [[fallthrough]];
        case In::Tag:
            if (c == '>') {
                in = In::Text;
            } else if (c != '=') {
                in = In::Tag;
            } else if (++equalsSigns > maxAttributes) {
                const int line = lineAt(text, tag);
                text.truncate(tag);
                return QStringLiteral("line %1: a tag of more than %2 attributes").arg(line).arg(maxAttributes);
            } else {
                in = In::AfterEquals;
            }
            break;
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
    const QByteArrayView read = bytes.first(withoutTrailingNuls(bytes, decoder));
    QString text = decoder(read);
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
    replaceSubstitutes(text, holdsAllOfUnicode(decoder));
    if (const int line = firstDamagedLine(read, text, decoder); line > 0 || decoder.hasError())
        note(QStringLiteral("line %1: it holds bytes that are not %2")
                 .arg(line > 0 ? line : lineAt(text, qMax<qsizetype>(0, text.indexOf(QChar::ReplacementCharacter))))
                 .arg(QLatin1String(decoder.name())));
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    // libxml2 series differ in what they make of a NUL; here it reads as any character XML does
    // not allow in a name.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) {
        note(QStringLiteral("line %1: it holds a NUL character").arg(lineAt(text, nul)));
        text.replace(QChar(0), QChar::ReplacementCharacter);
    }
    QByteArray utf8 = text.toUtf8();
    QString prologProblem;
    const qsizetype root = rootStart(utf8, prologProblem);
    note(prologProblem);
    if (root == utf8.size())
        return prepared;
    note(cutBeforeCrowdedTag(utf8, root, maxAttributes));
    // Blanks after the root would count against libxml2's bound on the input it looks ahead in.
    qsizetype end = utf8.size();
    while (end > root && isBlank(utf8.at(end - 1)))
        --end;
    prepared.firstLine = lineAt(utf8, root);
    prepared.utf8 = utf8.sliced(root, end - root);
    return prepared;
}

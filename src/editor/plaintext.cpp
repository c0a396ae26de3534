#include "plaintext.h"

#include <QFontMetrics>

QString PlainText::brokenLines(const QString& text, const QFontMetrics& metrics, int width)
{
    QString result;
    result.reserve(text.size());
    QString run; // the characters since the last place where the line may break
    for (const QChar c : text) {
        if (c.isSpace()) {
            run.clear();
        } else {
            run += c;
            // A character outside the basic plane is two QChars: never parted.
            if (run.size() > 1 && !c.isLowSurrogate() && metrics.horizontalAdvance(run) > width) {
                result += QLatin1Char('\n');
                run = c;
            }
        }
        result += c;
    }
    return result;
}

QString PlainText::windowTitle(const QString& text)
{
    // The toolkit shows "[*][*]" as a plain "[*]".
    return QString(text).replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

QString PlainText::oneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return line;
}

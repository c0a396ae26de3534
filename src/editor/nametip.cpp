#include "nametip.h"

#include <QStringList>

#include <algorithm>

namespace {

// Where a line may end early: after a word, or after a folder of a path.
qsizetype lastBreak(const QString& name, qsizetype from)
{
    return std::max(name.lastIndexOf(QLatin1Char(' '), from), name.lastIndexOf(QLatin1Char('/'), from));
}

} // namespace

QString NameTip::text(const QString& name)
{
    QStringList lines;
    qsizetype start = 0;
    while (name.size() - start > LINELENGTH) {
        const qsizetype breakAt = lastBreak(name, start + LINELENGTH - 1);
        const qsizetype end = breakAt > start ? breakAt + 1 : start + LINELENGTH;
        lines << name.mid(start, end - start).toHtmlEscaped();
        start = end;
    }
    lines << name.mid(start).toHtmlEscaped();
    // "pre" keeps every space and lets the label wrap no line of its own.
    return QStringLiteral("<p style='white-space:pre'>") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
}

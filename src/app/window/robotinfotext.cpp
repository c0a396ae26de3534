/*
 * Cuts a robot's message at its first line of dashes into version rows and a camera text. When
 * there is no such line, or one of the two parts is empty, the message goes unsplit into whole.
 */
#include "robotinfotext.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Has the shape of a real message, dashes included, so parse splits it the same way.
QString unknownRobot()
{
    return QStringList{QStringLiteral("iod:411"),
                       QStringLiteral("camd:411"),
                       QStringLiteral("serd:411"),
                       QStringLiteral("com:411"),
                       QStringLiteral("hardware:1"),
                       QString(22, QLatin1Char('-')),
                       QStringLiteral("Info on camera not available.")}
        .join(QLatin1Char('\n'));
}

} // namespace

RobotInfoText RobotInfoText::parse(const QString& message)
{
    const QString text = message == QLatin1String("not available") ? unknownRobot() : message;
    // Needs a line break on both sides: "iod:411\n---\nabc" splits into "iod:411" and "abc", but
    // dashes on the very first or last line do not count.
    static const QRegularExpression separator(QStringLiteral("\n-+\n"));
    RobotInfoText result;
    const QRegularExpressionMatch first = separator.match(text);
    if (!first.hasMatch()) {
        result.whole = text;
        return result;
    }
    const QString versionPart = text.left(first.capturedStart());
    const QRegularExpressionMatch next = separator.match(text, first.capturedEnd());
    // A second line of dashes ends the camera text, and what follows it is dropped.
    const qsizetype cameraEnd = next.hasMatch() ? next.capturedStart() : text.size();
    const QString cameraPart = text.mid(first.capturedEnd(), cameraEnd - first.capturedEnd());
    if (versionPart.isEmpty() || cameraPart.isEmpty()) {
        result.whole = text;
        return result;
    }
    for (const QString& line : versionPart.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        result.versions.append({line.section(QLatin1Char(':'), 0, 0), line.section(QLatin1Char(':'), 1, 1)});
    result.camera = cameraPart;
    return result;
}

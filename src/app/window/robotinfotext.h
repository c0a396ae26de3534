#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The robot's self-description as the information dialog shows it: "name:value" version lines,
// a line of dashes, and a free text about the camera. A text that does not have that shape is
// shown whole.
struct RobotInfoText
{
    // Version rows: the text before a line's first ":" and the text up to its second ":" (empty for
    // a line without ":").
    QList<QPair<QString, QString>> versions;
    QString camera;
    // Set when the text is not split: it is shown as it stands.
    QString whole;

    bool isTable() const { return whole.isNull(); }

    // The library answers "not available" before the robot told anything; that gives the
    // standard table of an unknown robot.
    static RobotInfoText parse(const QString& message);
};

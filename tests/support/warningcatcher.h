/*
 * Collects Qt messages of every type in a static list while a catcher lives, then puts the
 * previous handler back and empties the list. Both are static, so only one catcher may exist at a
 * time.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The warnings the code under test prints, instead of standard error.
class WarningCatcher
{
public:
    WarningCatcher() { s_previous = qInstallMessageHandler(&WarningCatcher::catchMessage); }
    ~WarningCatcher()
    {
        qInstallMessageHandler(s_previous);
        s_messages.clear();
    }
    static QStringList messages() { return s_messages; }

private:
    static void catchMessage(QtMsgType, const QMessageLogContext&, const QString& text) { s_messages.append(text); }
    static inline QtMessageHandler s_previous = nullptr;
    static inline QStringList s_messages;
};

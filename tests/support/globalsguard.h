#pragma once

#include "core/tesview.h"

#include <QDir>
#include <QString>

// Puts back the program-wide state that the shell's settings code changes, so each test starts
// from the same ground whatever the one before it did.
class GlobalsGuard
{
public:
    GlobalsGuard()
        : m_cwd(QDir::currentPath()),
          m_options(TesView::options),
          m_language(TesView::currentLanguage),
          m_languages(TesView::LANGUAGES),
          m_translationsDir(TesView::TRANSLATIONSDIR),
          m_joystick(TesView::joystickSupport),
          m_history(TesView::fileHistory)
    {}

    ~GlobalsGuard()
    {
        QDir::setCurrent(m_cwd);
        TesView::options = m_options;
        TesView::currentLanguage = m_language;
        TesView::LANGUAGES = m_languages;
        TesView::TRANSLATIONSDIR = m_translationsDir;
        TesView::joystickSupport = m_joystick;
        TesView::fileHistory = m_history;
    }

    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;

private:
    QString m_cwd;
    ApplicationOptions m_options;
    QString m_language;
    QMap<QString, QString> m_languages;
    QString m_translationsDir;
    bool m_joystick;
    FileHistory* m_history;
};

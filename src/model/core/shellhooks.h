#pragma once

#include <QString>

// What the program model asks of the application shell. The main window installs its
// implementation; without one (tests, tools) every request is ignored. GUI thread only.
class ShellHooks
{
public:
    virtual ~ShellHooks() = default;

    virtual void setStatusText(const QString& text) = 0;
    // A message the user must see, such as work that a load or a save lost. It must not block
    // the caller: a program started with /autostart runs unattended.
    virtual void showWarning(const QString& text) { Q_UNUSED(text) }

    static ShellHooks* instance() { return s_instance; }
    static void install(ShellHooks* hooks) { s_instance = hooks; }

    static void statusText(const QString& text)
    {
        if (s_instance)
            s_instance->setStatusText(text);
    }

    static void warning(const QString& text)
    {
        if (s_instance)
            s_instance->showWarning(text);
    }

private:
    static inline ShellHooks* s_instance = nullptr;
};

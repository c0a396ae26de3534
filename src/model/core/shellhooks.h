#pragma once

#include <QString>

// What the program model asks of the application shell. The main window installs its
// implementation; without one (tests, tools) every request is ignored.
class ShellHooks
{
public:
    virtual ~ShellHooks() = default;

    virtual void setStatusText(const QString& text) = 0;

    static ShellHooks* instance() { return s_instance; }
    static void install(ShellHooks* hooks) { s_instance = hooks; }

    static void statusText(const QString& text)
    {
        if (s_instance)
            s_instance->setStatusText(text);
    }

private:
    static inline ShellHooks* s_instance = nullptr;
};

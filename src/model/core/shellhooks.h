#pragma once

#include <QString>

#include <libxml/tree.h>

class StateBase;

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
    // A failure the user has to acknowledge before the operation ends.
    virtual void showError(const QString& text) { showWarning(text); }
    // A flow-control program's time has changed.
    virtual void updateClock(StateBase* sheet) { Q_UNUSED(sheet) }
    // Brings the sheet's tab to the front.
    virtual void setActiveSheet(StateBase* sheet) { Q_UNUSED(sheet) }
    // Opens a program from a parsed project file in its own tab; null, with the reason in reason
    // (empty when no more can be said), when it cannot be built.
    virtual StateBase* loadStateBase(const QString& fileName, xmlNode* root, QString* reason)
    {
        Q_UNUSED(fileName)
        Q_UNUSED(root)
        Q_UNUSED(reason)
        return nullptr;
    }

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

    static void error(const QString& text)
    {
        if (s_instance)
            s_instance->showError(text);
    }

    static void showSheet(StateBase* sheet)
    {
        if (s_instance)
            s_instance->setActiveSheet(sheet);
    }

    static void clock(StateBase* sheet)
    {
        if (s_instance)
            s_instance->updateClock(sheet);
    }

private:
    static inline ShellHooks* s_instance = nullptr;
};

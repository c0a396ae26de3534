#pragma once

#include "core/shellhooks.h"

#include <QStringList>

// Installs itself as the shell for the test's lifetime and keeps every status text and warning.
class StatusRecorder : public ShellHooks
{
public:
    StatusRecorder() { install(this); }
    ~StatusRecorder() override { install(nullptr); }

    void setStatusText(const QString& text) override { texts << text; }
    void showWarning(const QString& text) override { warnings << text; }
    QString last() const { return texts.isEmpty() ? QString() : texts.last(); }
    void clear()
    {
        texts.clear();
        warnings.clear();
    }

    QStringList texts;
    QStringList warnings;
};

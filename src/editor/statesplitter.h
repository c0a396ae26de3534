#pragma once

#include <QSplitter>

class ConstView;
class DialogView;
class SettingsView;
class State;
class StateView;

// A function-block program's view: the editor above, the constants table and the block dialogs
// below.
class StateSplitter : public QSplitter
{
    Q_OBJECT

public:
    StateSplitter(QWidget* parent, State* program);

    StateView* stateView() const { return m_editor; }
    SettingsView* settingsArea() const { return m_settings; }
    ConstView* constView() const;
    DialogView* dialogView() const;

private:
    State* m_program;
    StateView* m_editor;
    SettingsView* m_settings;
};

#pragma once

#include <QSplitter>

class State;
class StateView;

// A function-block program's view: the editor above, the program's settings area below (empty
// until the block dialogs and the constants table move in).
class StateSplitter : public QSplitter
{
    Q_OBJECT

public:
    StateSplitter(QWidget* parent, State* program);

    StateView* stateView() const { return m_editor; }
    QWidget* settingsArea() const { return m_settings; }

private:
    State* m_program;
    StateView* m_editor;
    QWidget* m_settings;
};

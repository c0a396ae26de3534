#pragma once

#include <QSplitter>

class ConstView;
class DialogView;
class State;

// The lower pane of a function-block program's view: the constants table beside the dialog area.
class SettingsView : public QSplitter
{
public:
    SettingsView(QWidget* parent, State* state);

    ConstView* constView() const { return m_constView; }
    DialogView* dialogView() const { return m_dialogView; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    static constexpr int DIALOGWIDTH = 800;

    void fitConstantsPane();
    void widenForConstants();

    DialogView* m_dialogView;
    ConstView* m_constView;
    bool m_firstShow = true;
};

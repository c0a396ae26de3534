#pragma once

#include <QMenu>

class MainWindow;
class QAction;

// The Help menu: help for the current topic or the contents, the about box and the robot
// information.
class HelpMenu : public QMenu
{
    Q_OBJECT

public:
    explicit HelpMenu(MainWindow* window);

    QAction* infoAction() const { return m_info; }

public slots:
    void aboutToShow_Slot();
    void aboutToHide_Slot() {}
    void helpContents_Slot();
    void helpDynamic_Slot();
    void about_Slot();
    void info_Slot();

private:
    MainWindow* m_window;
    QAction* m_info = nullptr;
};

#pragma once

#include <QMenu>

class MainWindow;
class QAction;
class QActionGroup;

// The Extras menu: the options dialog, shutting the robot down, and the interface language for
// the next start.
class ExtrasMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ExtrasMenu(MainWindow* window);

    QAction* optionsAction() const { return m_options; }
    QAction* shutdownAction() const { return m_shutdown; }
    QActionGroup* languages() const { return m_languages; }

public slots:
    void aboutToShow_Slot();
    void aboutToHide_Slot() {}
    void languageChanged_Slot(QAction* action);
    void options_Slot();
    void shutdown_Slot();

private:
    void buildLanguages();
    void checkLanguage(QAction* action);

    MainWindow* m_window;
    QActionGroup* m_languages = nullptr;
    // The entry of the language in force: choosing it again changes nothing.
    QAction* m_chosen = nullptr;
    QAction* m_options = nullptr;
    QAction* m_shutdown = nullptr;
};

#pragma once

#include <QMenu>

class MainWindow;
class QAction;
class StateBase;
class StateViewInterface;

// The File menu: new, open, save, close, properties, recent files and exit.
class FileMenu : public QMenu
{
    Q_OBJECT

public:
    explicit FileMenu(MainWindow* window);

    QAction* recentFilesAction() const { return m_recent; }
    QMenu* recentFilesMenu() const { return m_recentMenu; }

public slots:
    void aboutToShow_Slot();
    void recentFilesMenuAboutToShow();
    void recentFilesMenuActivated(int index);
    void properties();

private:
    MainWindow* m_window;
    QMenu* m_recentMenu;
    QAction* m_recent;
    QAction* m_close;
    QAction* m_print;
    QAction* m_properties;
};

// The Edit menu: undo, redo, clipboard, delete and selection, and the arrow keys that move the
// selected items. Entries are disabled only while the popup shows, so their keys always work.
class EditMenu : public QMenu
{
    Q_OBJECT

public:
    explicit EditMenu(MainWindow* window);

public slots:
    void aboutToShow_Slot();
    void aboutToHide_Slot();

private:
    void move(int direction);

    MainWindow* m_window;
    QAction *m_undo, *m_redo, *m_cut, *m_copy, *m_paste, *m_delete, *m_selectAll, *m_clear;
};

// The View menu: zoom, grid, data tips, execution order, toolbar and palette.
class ViewMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ViewMenu(MainWindow* window);

public slots:
    void aboutToShow_Slot();
    void aboutToHide_Slot();

private:
    MainWindow* m_window;
    QAction *m_zoomIn, *m_zoomOut, *m_expandGrid, *m_reduceGrid, *m_data, *m_grid, *m_sorting, *m_toolbar, *m_library;
};

// The Window menu: close all programs or dialogs, and one entry per open program.
class WindowMenu : public QMenu
{
    Q_OBJECT

public:
    explicit WindowMenu(MainWindow* window);

public slots:
    void aboutToShow_Slot();
    void windowsMenuActivated(int index);
    void closeAllDialogs();

private:
    MainWindow* m_window;
};

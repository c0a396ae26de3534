/*
 * Builds the File, Edit, View and Window menus and routes their entries to the main window, the
 * program in front or that program's view. Entries that act on a program look up the current one
 * when triggered, not when the menu is built, so they must cope with there being none. Opening a
 * menu recomputes what is enabled or checked; the recent files and Window lists are refilled at
 * the same moment. Edit and View enable their entries again on closing, because the toolkit
 * ignores the shortcut of a disabled action. A handler reached by key therefore makes its own
 * checks and cannot rely on the greying.
 */
#include "menus.h"

#include "centralwidget.h"
#include "filehistory.h"
#include "mainwindow.h"
#include "propertiesdialog.h"
#include "toolbar.h"

#include "menutext.h"

#include "core/pictures.h"
#include "core/tesview.h"
#include "sheet/dialoghost.h"
#include "sheet/state.h"
#include "sheet/statemanager.h"
#include "sheet/stateviewinterface.h"

#include <QDockWidget>
#include <QIcon>

namespace {

QIcon menuIcon(const char* name)
{
    return QIcon(picture(QLatin1String(name)));
}

// Gives null both for no program and for a program without a view, so callers need one test before
// using the result.
StateViewInterface* viewOf(StateBase* sheet)
{
    return sheet ? sheet->getStateView() : nullptr;
}

} // namespace

// ---- File menu -------------------------------------------------------------------------------

FileMenu::FileMenu(MainWindow* window) : QMenu(tr("&File"), window), m_window(window)
{
    QMenu* newMenu = addMenu(tr("New"));
    newMenu->addAction(menuIcon("state.png"), tr("Function block program"), window, &MainWindow::newState);
    newMenu->addAction(menuIcon("statechart.png"), tr("Flow control program"), window, &MainWindow::newStateChart);
    //: Öffnen
    addAction(menuIcon("fileopen.png"), tr("&Open"), QKeySequence(tr("Ctrl+O")), window,
              qOverload<>(&MainWindow::open));
    //: Speichern
    addAction(menuIcon("filesave.png"), tr("&Save"), QKeySequence(tr("Ctrl+S")), window,
              qOverload<>(&MainWindow::save));
    addAction(tr("Save &As"), QKeySequence(tr("Shift+Ctrl+S")), window, qOverload<>(&MainWindow::saveAs));
    addAction(tr("Save All"), window, &MainWindow::saveAll);
    addSeparator();
    // closeClicked_Slot() asks about unsaved changes and may refuse, so the program can still be
    // open afterwards.
    m_close = addAction(tr("&Close"), this, [this] {
        if (StateBase* sheet = m_window->currentSheet())
            m_window->closeClicked_Slot(sheet);
    });
    addSeparator();
    m_print = addAction(tr("&Print"));
    m_properties = addAction(tr("&Properties"), this, &FileMenu::properties);
    addSeparator();
    // The submenu stays empty until it is first opened. m_recent is the action that stands for it
    // in this menu, and greying that action blocks the whole submenu.
    m_recentMenu = new QMenu(tr("Recent Files"), this);
    m_recentMenu->setToolTipsVisible(true);
    m_recent = addMenu(m_recentMenu);
    connect(m_recentMenu, &QMenu::aboutToShow, this, &FileMenu::recentFilesMenuAboutToShow);
    addSeparator();
    //: Beenden
    addAction(tr("E&xit"), QKeySequence(tr("Ctrl+Q")), window, &QWidget::close);
    connect(this, &QMenu::aboutToShow, this, &FileMenu::aboutToShow_Slot);
}

// The entries greyed here have no shortcut, so their state can stay as it is until the next
// opening and no counterpart on hiding is needed. Save and Save As do have keys and stay enabled;
// the window's slots handle the case of no program.
void FileMenu::aboutToShow_Slot()
{
    const bool sheet = m_window->currentSheet() != nullptr;
    m_recent->setEnabled(TesView::fileHistory && !TesView::fileHistory->isEmpty());
    m_close->setEnabled(sheet);
    m_print->setEnabled(sheet);
    m_properties->setEnabled(sheet);
}

void FileMenu::recentFilesMenuAboutToShow()
{
    // Clearing deletes the entries the menu owns, so no pointer to one may be kept beyond the next
    // opening.
    m_recentMenu->clear();
    if (!TesView::fileHistory)
        return;
    for (unsigned i = 0; i < TesView::fileHistory->count(); ++i) {
        const auto entry = TesView::fileHistory->get(i);
        const char* name = entry.second == StateBase_t::STATECHART ? "statechart.png" : "state.png";
        // The entry carries its position, not its file name. That holds because the list is
        // refilled at each opening: loading a file adds it to the history or drops it, which can
        // shift the positions.
        QAction* action =
            m_recentMenu->addAction(menuIcon(name), QString(), this, [this, i] { recentFilesMenuActivated(int(i)); });
        MenuText::setEntry(action, QString(), entry.first, m_recentMenu->fontMetrics(), true);
    }
}

// The position is checked against the history as it is now, since it was taken when the submenu
// opened. A file that fails to load is reported in a message box by loadOrSayWhy().
void FileMenu::recentFilesMenuActivated(int index)
{
    if (TesView::fileHistory && index >= 0 && unsigned(index) < TesView::fileHistory->count())
        m_window->loadOrSayWhy(TesView::fileHistory->get(unsigned(index)).first);
}

void FileMenu::properties()
{
    StateBase* sheet = m_window->currentSheet();
    if (!sheet)
        return;
    PropertiesDialog dialog(sheet->getName(), sheet->infoText());
    // A program loaded in kiosk mode keeps its description, as it keeps its blocks.
    dialog.setReadOnly(sheet->isReadOnly());
    // Accepting the dialog with unchanged text must not mark the program as edited, or closing it
    // would ask about saving for nothing.
    if (dialog.exec() == QDialog::Accepted && !sheet->isReadOnly() && dialog.text() != sheet->infoText()) {
        sheet->setInfoText(dialog.text());
        sheet->setEdited();
    }
}

// ---- Edit menu -------------------------------------------------------------------------------

EditMenu::EditMenu(MainWindow* window) : QMenu(tr("&Edit"), window), m_window(window)
{
    // Makes a handler from a StateBase method. The inner lambda copies window and call because it
    // outlives this constructor; it does nothing when no program is in front.
    auto sheetCall = [window](void (StateBase::*call)()) {
        return [window, call] {
            if (StateBase* sheet = window->currentSheet())
                (sheet->*call)();
        };
    };
    m_undo =
        addAction(menuIcon("editundo.png"), tr("&Undo"), QKeySequence(tr("Ctrl+Z")), this, sheetCall(&StateBase::undo));
    m_redo = addAction(menuIcon("editredo.png"), tr("&Redo"), QKeySequence(tr("Shift+Ctrl+Z")), this,
                       sheetCall(&StateBase::redo));
    addSeparator();
    m_cut =
        addAction(menuIcon("editcut.png"), tr("&Cut"), QKeySequence(tr("Ctrl+X")), this, sheetCall(&StateBase::cut));
    m_copy =
        addAction(menuIcon("editcopy.png"), tr("C&opy"), QKeySequence(tr("Ctrl+C")), this, sheetCall(&StateBase::copy));
    m_paste = addAction(menuIcon("editpaste.png"), tr("&Paste"), QKeySequence(tr("Ctrl+V")), this,
                        sheetCall(&StateBase::paste));
    m_delete = addAction(tr("Delete"), QKeySequence(tr("Del")), this, sheetCall(&StateBase::remove));
    addSeparator();
    m_selectAll = addAction(tr("Select All"), QKeySequence(tr("Ctrl+A")), this, sheetCall(&StateBase::selectAll));
    m_clear = addAction(tr("Clear selection"), QKeySequence(tr("Esc")), this, [window] {
        if (StateViewInterface* view = viewOf(window->currentSheet()))
            view->clearSelection();
    });
    // Shift moves ten steps: the toolkit matches a shortcut only with exactly its own modifiers, so
    // each arrow is bound with and without Shift and Control; the view reads the held keys itself.
    const char* const arrows[] = {"Up", "Down", "Left", "Right"};
    // Four modifier prefixes times four arrows give 16 actions. The index in arrows is the
    // direction passed on, so its order must match what moveSelectedItems() expects: "Ctrl+Shift+"
    // with index 2 binds Ctrl+Shift+Left and calls move(2).
    for (const char* held : {"", "Ctrl+", "Shift+", "Ctrl+Shift+"}) {
        for (int direction = 0; direction < 4; ++direction) {
            auto* move = new QAction(window);
            move->setShortcut(QKeySequence(QLatin1String(held) + QLatin1String(arrows[direction])));
            // The local action hides the method of the same name, hence the explicit this.
            connect(move, &QAction::triggered, this, [this, direction] { this->move(direction); });
            // Added to the window and not to the menu: the keys work without 16 extra entries
            // showing. An action that belongs to no widget would not react to its shortcut.
            window->addAction(move);
        }
    }
    connect(this, &QMenu::aboutToShow, this, &EditMenu::aboutToShow_Slot);
    connect(this, &QMenu::aboutToHide, this, &EditMenu::aboutToHide_Slot);
}

// The arrow actions are not among those greyed on opening the menu, so the read-only check has to
// be made here.
void EditMenu::move(int direction)
{
    StateBase* sheet = m_window->currentSheet();
    if (sheet && sheet->isReadOnly())
        return;
    if (StateViewInterface* view = viewOf(sheet))
        view->moveSelectedItems(direction);
}

// Everything starts disabled and is switched on as the checks pass, so each early return leaves
// the rest grey. With a selected node in a read-only program, Select All, Clear selection and Copy
// come on, while Cut, Delete, Paste, Undo and Redo stay off.
void EditMenu::aboutToShow_Slot()
{
    for (QAction* a : {m_undo, m_redo, m_cut, m_copy, m_paste, m_delete, m_selectAll, m_clear})
        a->setEnabled(false);
    StateBase* sheet = m_window->currentSheet();
    if (!sheet)
        return;
    const bool editable = !sheet->isReadOnly();
    m_paste->setEnabled(editable && !sheet->isClipboardEmpty());
    m_undo->setEnabled(editable && !sheet->isUndoHistoryEmpty());
    m_redo->setEnabled(editable && !sheet->isRedoHistoryEmpty());
    StateViewInterface* view = viewOf(sheet);
    if (!view)
        return;
    m_selectAll->setEnabled(true);
    if (!view->isItemSelected())
        return;
    m_cut->setEnabled(editable);
    m_delete->setEnabled(editable);
    m_clear->setEnabled(true);
    // Asks for nodes in particular: a selection without any can be deleted or cleared but not
    // copied.
    m_copy->setEnabled(!view->selectedNodes().isEmpty());
}

// Without this, a Paste greyed because the clipboard was empty would leave Ctrl+V dead until the
// menu was opened again, even after a copy. An action added to the list in aboutToShow_Slot()
// belongs in this one too.
void EditMenu::aboutToHide_Slot()
{
    for (QAction* a : {m_undo, m_redo, m_cut, m_copy, m_paste, m_delete, m_selectAll, m_clear})
        a->setEnabled(true);
}

// ---- View menu -------------------------------------------------------------------------------

ViewMenu::ViewMenu(MainWindow* window) : QMenu(tr("&View"), window), m_window(window)
{
    // The counterpart of the Edit menu's sheetCall for methods of the view; it does nothing
    // without a program or a view.
    auto viewCall = [window](void (StateViewInterface::*call)()) {
        return [window, call] {
            if (StateViewInterface* view = viewOf(window->currentSheet()))
                (view->*call)();
        };
    };
    m_zoomIn = addAction(tr("Zoom in"), QKeySequence(tr("Shift+F3")), this, viewCall(&StateViewInterface::zoomIn));
    m_zoomOut = addAction(tr("Zoom out"), QKeySequence(tr("F3")), this, viewCall(&StateViewInterface::zoomOut));
    addSeparator();
    m_expandGrid = addAction(tr("Increase grid"), QKeySequence(QStringLiteral("F4")), this,
                             viewCall(&StateViewInterface::expandGrid));
    m_reduceGrid =
        addAction(tr("Decrease grid"), QKeySequence(tr("Shift+F4")), this, viewCall(&StateViewInterface::reduceGrid));
    addSeparator();
    m_data = addAction(tr("Show data"), QKeySequence(tr("Ctrl+D")), this, [window] {
        if (StateBase* sheet = window->currentSheet())
            sheet->showDatatips(!sheet->hasDatatips());
    });
    m_grid = addAction(tr("Show grid"), QKeySequence(tr("Ctrl+G")), this, [window] {
        if (StateViewInterface* view = viewOf(window->currentSheet()))
            view->showGrid(!view->isGridVisible());
    });
    // The kind is tested before the cast because the key also arrives while a flow control program
    // is in front.
    m_sorting = addAction(tr("Show sorting"), QKeySequence(tr("Shift+Ctrl+O")), this, [window] {
        StateBase* sheet = window->currentSheet();
        if (sheet && sheet->kind() == StateBase_t::STATE)
            static_cast<State*>(sheet)->showSortIndex(!static_cast<State*>(sheet)->hasSortIndex());
    });
    addSeparator();
    m_toolbar = addAction(tr("Toolbar"), QKeySequence(tr("Ctrl+T")), this,
                          [window] { window->toolbar()->setVisible(!window->toolbar()->isVisible()); });
    m_library = addAction(tr("Library"), QKeySequence(tr("Ctrl+L")), this, [window] {
        if (QWidget* dock = window->paletteDock())
            dock->setVisible(!dock->isVisible());
    });
    // Triggering a checkable action flips its own mark, so the handlers toggle by the real state
    // of the toolbar, dock or program, and aboutToShow_Slot() sets the marks from that state.
    for (QAction* a : {m_data, m_grid, m_sorting, m_toolbar, m_library})
        a->setCheckable(true);
    connect(this, &QMenu::aboutToShow, this, &ViewMenu::aboutToShow_Slot);
    connect(this, &QMenu::aboutToHide, this, &ViewMenu::aboutToHide_Slot);
}

void ViewMenu::aboutToShow_Slot()
{
    // Toolbar and library do not depend on a program, so they are set before the first return and
    // are left out of the lists that disable and enable.
    m_toolbar->setChecked(m_window->toolbar()->isVisible());
    m_library->setChecked(m_window->paletteDock() && m_window->paletteDock()->isVisible());
    for (QAction* a : {m_grid, m_data, m_sorting})
        a->setChecked(false);
    for (QAction* a : {m_grid, m_data, m_sorting, m_zoomIn, m_zoomOut, m_expandGrid, m_reduceGrid})
        a->setEnabled(false);
    StateBase* sheet = m_window->currentSheet();
    if (!sheet)
        return;
    if (StateViewInterface* view = viewOf(sheet))
        m_grid->setChecked(view->isGridVisible());
    for (QAction* a : {m_expandGrid, m_reduceGrid, m_grid, m_zoomIn, m_zoomOut})
        a->setEnabled(true);
    // Data and sorting stay grey and unchecked for a flow control program. This return also guards
    // the casts to State below.
    if (sheet->kind() == StateBase_t::STATECHART)
        return;
    m_data->setChecked(sheet->hasDatatips());
    m_data->setEnabled(true);
    m_sorting->setChecked(static_cast<State*>(sheet)->hasSortIndex());
    m_sorting->setEnabled(true);
}

void ViewMenu::aboutToHide_Slot()
{
    for (QAction* a : {m_grid, m_sorting, m_data, m_zoomIn, m_zoomOut, m_expandGrid, m_reduceGrid})
        a->setEnabled(true);
}

// ---- Window menu -----------------------------------------------------------------------------

WindowMenu::WindowMenu(MainWindow* window) : QMenu(tr("&Window"), window), m_window(window)
{
    setToolTipsVisible(true);
    connect(this, &QMenu::aboutToShow, this, &WindowMenu::aboutToShow_Slot);
}

// The whole menu is rebuilt at each opening, so what is disabled here needs no resetting when it
// closes.
void WindowMenu::aboutToShow_Slot()
{
    clear();
    QAction* closeAll =
        addAction(menuIcon("fileclose.png"), tr("Close All Documents"), m_window, &MainWindow::closeAllDocuments);
    QAction* closeDialogs = addAction(tr("Close All Dialogs"), this, &WindowMenu::closeAllDialogs);
    StateBase* current = m_window->currentSheet();
    DialogHost* dialogs =
        current && current->kind() == StateBase_t::STATE ? static_cast<State*>(current)->getDialogView() : nullptr;
    closeDialogs->setEnabled(dialogs && !dialogs->isEmpty());
    const QList<StateBase*> sheets = m_window->stateManager()->stateBaseList();
    if (sheets.isEmpty()) {
        closeAll->setEnabled(false);
        return;
    }
    addSeparator();
    for (int i = 0; i < sheets.size(); ++i) {
        // Captures the position instead of the program's pointer, which would dangle if the
        // program were deleted while the entry still exists.
        QAction* entry = addAction(QString(), this, [this, i] { windowsMenuActivated(i); });
        // The ampersand makes the first digit the access key: position 0 gives "&1 ", while
        // position 9 gives "&10 ", which shares the 1 with the first entry.
        MenuText::setEntry(entry, QStringLiteral("&%1 ").arg(i + 1), sheets.at(i)->getCaption(), fontMetrics(), false);
        entry->setCheckable(true);
        entry->setChecked(sheets.at(i) == current);
    }
}

// Fetches the list afresh and ignores a position past its end, as the entry may be older than the
// last change to the list.
void WindowMenu::windowsMenuActivated(int index)
{
    const QList<StateBase*> sheets = m_window->stateManager()->stateBaseList();
    if (index >= 0 && index < sheets.size())
        m_window->setActiveView(sheets.at(index));
}

// Reaches the dialogs of the program in front; those of other open programs stay.
void WindowMenu::closeAllDialogs()
{
    StateBase* sheet = m_window->currentSheet();
    if (sheet && sheet->kind() == StateBase_t::STATE)
        if (DialogHost* dialogs = static_cast<State*>(sheet)->getDialogView())
            dialogs->closeAll();
}

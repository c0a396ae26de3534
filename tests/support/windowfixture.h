#pragma once

// The main window in a test, and what a person reads off it: the programs and charts it holds, its
// menus, its tabs. Menus, modal dialogs and showing the window come from the support library.

#include "centralwidget.h"
#include "clocktabbar.h"
#include "mainwindow.h"
#include "tabbar.h"
#include "toolbar.h"
#include "toolbarbutton.h"

#include "core/tesview.h"
#include "editorsetup.h"
#include "filehistory.h"
#include "nodes/chart/start.h"
#include "nodes/chart/stateblock.h"
#include "nodes/net.h"
#include "nodes/slots/slot.h"
#include "nodes/statenode.h"
#include "sheet/state.h"
#include "sheet/statechart.h"
#include "sheet/statemanager.h"
#include "support/menus.h"
#include "support/modal.h"
#include "support/shownwindow.h"
#include "support/waitfor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// The tabs' texts in their order, joined by "|".
inline std::string shownTabs(MainWindow& window)
{
    QStringList texts;
    ClockTabBar* strip = window.centralArea()->tabBar()->strip();
    for (int i = 0; i < strip->count(); ++i)
        texts << withoutShortcutMarks(strip->tabText(i));
    return texts.join(QLatin1Char('|')).toStdString();
}

inline void clickTab(MainWindow& window, const QString& text)
{
    ClockTabBar* strip = window.centralArea()->tabBar()->strip();
    for (int i = 0; i < strip->count(); ++i) {
        if (withoutShortcutMarks(strip->tabText(i)) == text) {
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(i).center());
            return;
        }
    }
    ADD_FAILURE() << "no tab " << text.toStdString();
}

// The program entries of the Window menu ("&1 name"), read from the open menu and joined by "|".
inline std::string shownWindowMenu(MainWindow& window)
{
    QMenu* menu = openMenu(window, {"Window"});
    if (!menu)
        return "no Window menu";
    QStringList entries;
    for (QAction* a : menu->actions()) {
        if (a->isCheckable())
            entries << a->text();
    }
    closeMenu(window, menu);
    return entries.join(QLatin1Char('|')).toStdString();
}

// Undoes installEditor(): the tests after it in the process get the sheets' plain views again.
inline void removeEditor()
{
    State::setViewFactory({});
    StateChart::setViewFactory({});
    StateBase::setUndoFactory({});
    StateBase::setClipboard(nullptr);
    StateNode::setDefaultDialogFactory({});
}

// What the file holds; empty where it cannot be read.
inline QByteArray contentsOf(const QString& fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Names the program for the file and saves it there, without the file dialog: what the file then
// holds, empty where the save failed.
inline QByteArray savedAs(StateBase* sheet, const QString& fileName)
{
    sheet->setFileName(fileName, false);
    return sheet->save() ? contentsOf(fileName) : QByteArray();
}

class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override { window = std::make_unique<MainWindow>(false, 0, 0); }
    void TearDown() override
    {
        State::stopAll();
        // The application leaves its programs to the end of the process; a test ends sooner.
        // Charts go first: a program that a chart uses cannot be closed.
        for (StateBase* sheet : window->stateManager()->stateBaseList()) {
            if (sheet->kind() == StateBase_t::STATECHART)
                window->removeStateChart(static_cast<StateChart*>(sheet), false);
        }
        for (StateBase* sheet : window->stateManager()->stateBaseList()) {
            if (sheet->kind() == StateBase_t::STATE)
                window->removeState(static_cast<State*>(sheet));
        }
        window.reset();
    }

    State* newProgram()
    {
        window->newState();
        return static_cast<State*>(window->currentSheet());
    }

    // A new chart whose start element runs the program through a program block.
    StateChart* newChartRunning(State* program)
    {
        window->newStateChart();
        auto* chart = static_cast<StateChart*>(window->currentSheet());
        Node* start = chart->createNode(Start::descriptor());
        start->move(QPoint(60, 60));
        chart->addNode(start);
        NodeDescriptor d = StateBlock::descriptor();
        d.addData(int(program->getId()));
        Node* block = chart->createNode(d);
        block->move(QPoint(200, 60));
        chart->addNode(block);
        Net* net = new Net(chart->canvas(), chart);
        net->setOuterPoint(start->getSlot(SlotPosition_t::RIGHT, 0));
        net->setOuterPoint(block->getSlot(SlotPosition_t::LEFT, 0));
        chart->addNet(net);
        return chart;
    }

    // Shows the main window, active and at a size with room for the tool bar, the tabs and a canvas:
    // menus open and shortcuts take keys only on a window a person sees.
    void showWindow(QSize size = QSize(1024, 700))
    {
        window->resize(size);
        ASSERT_TRUE(::showWindow(*window));
    }

    // The menu of the window's menu bar that has the type; null when there is none.
    template <typename T>
    T* menu() const
    {
        for (QAction* a : window->menuBar()->actions()) {
            if (auto* m = qobject_cast<T*>(a->menu()))
                return m;
        }
        return nullptr;
    }

    // The window's menus as a person uses them (support/menus.h).
    QMenu* openMenu(const QStringList& path) { return ::openMenu(*window, path); }
    void chooseEntry(const QStringList& path, const QString& name) { ::chooseEntry(*window, path, name); }
    void closeMenu(QMenu* menu) { ::closeMenu(*window, menu); }

    // Closes the sheet in front with File > Close; whether it left the window.
    bool closeByMenu(StateBase* sheet)
    {
        EXPECT_EQ(window->currentSheet(), sheet) << "the menu closes the sheet in front";
        chooseEntry({"File"}, "Close");
        return !window->stateManager()->hasStateBase(sheet);
    }

    std::unique_ptr<MainWindow> window;
};

// The main window with the real editor in its tabs: canvases, dialog areas, undo, the clipboard.
class EditingWindowFixture : public WindowFixture
{
protected:
    void SetUp() override
    {
        installEditor();
        WindowFixture::SetUp();
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        removeEditor();
    }
};

// The main window with a list of recent files of its own, as the File menu shows it.
class HistoryWindowFixture : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        TesView::fileHistory = &history;
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        TesView::fileHistory = nullptr;
    }

    FileHistory history{5};
};

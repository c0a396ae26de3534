#pragma once

#include "centralwidget.h"
#include "mainwindow.h"
#include "toolbar.h"
#include "toolbarbutton.h"

#include "core/tesview.h"
#include "nodes/chart/start.h"
#include "nodes/chart/stateblock.h"
#include "nodes/net.h"
#include "nodes/slots/slot.h"
#include "sheet/state.h"
#include "sheet/statechart.h"
#include "sheet/statemanager.h"
#include "support/waitfor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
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

#include <functional>
#include <memory>

// Answers the next modal dialog as soon as it is shown.
inline void answerNextModal(std::function<void(QWidget*)> answer)
{
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [answer, poll] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The timer runs a copy of this function: emptying the original ends the cycle of
            // the poll holding itself, so nothing is left when the copy is gone.
            *poll = nullptr;
            answer(modal);
        } else {
            QTimer::singleShot(10, *poll);
        }
    };
    QTimer::singleShot(0, *poll);
}

// Clicks the button of a message box or dialog that carries the text.
inline void clickButton(QWidget* dialog, const QString& text)
{
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->text() == text) {
            b->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

// Types a file name into a file dialog and accepts it.
inline void chooseFile(QWidget* dialog, const QString& name)
{
    auto* files = qobject_cast<QFileDialog*>(dialog);
    ASSERT_NE(files, nullptr);
    files->selectFile(name);
    static_cast<QDialog*>(files)->accept();
}

// The name an entry shows, without its mnemonic mark and the key written after a tab.
inline QString entryName(const QAction* action)
{
    return action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
}

inline QAction* findEntry(const QList<QAction*>& actions, const QString& name)
{
    for (QAction* a : actions) {
        if (!a->isSeparator() && entryName(a) == name)
            return a;
    }
    return nullptr;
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

    // Shows the main window and makes it the active one: menus open only on a window a person sees.
    void showWindow()
    {
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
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

    // Opens a menu of the shown window as a person does: a click on its title in the menu bar, then
    // a click on each submenu's entry along the path. The menu that opened last; null, with a
    // failure, when one did not open.
    QMenu* openMenu(const QStringList& path)
    {
        if (!window->isVisible()) {
            ADD_FAILURE() << "the window is not shown";
            return nullptr;
        }
        QMenuBar* bar = window->menuBar();
        QAction* title = findEntry(bar->actions(), path.value(0));
        if (!title || !title->menu()) {
            ADD_FAILURE() << "no menu " << path.value(0).toStdString();
            return nullptr;
        }
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
        QMenu* open = title->menu();
        for (int i = 1;; ++i) {
            // A submenu opens after a short delay, and only then has a window to wait for.
            if (!TestWait::waitFor([open] { return open->isVisible(); }) || !QTest::qWaitForWindowExposed(open)) {
                ADD_FAILURE() << "menu " << path.mid(0, i).join(" > ").toStdString() << " did not open";
                return nullptr;
            }
            if (i == path.size())
                return open;
            QAction* entry = findEntry(open->actions(), path.at(i));
            if (!entry || !entry->menu()) {
                ADD_FAILURE() << "no submenu " << path.at(i).toStdString();
                return nullptr;
            }
            QTest::mouseClick(open, Qt::LeftButton, {}, open->actionGeometry(entry).center());
            open = entry->menu();
        }
    }

    // Clicks an entry of an open menu. A modal dialog the entry opens is answered beforehand with
    // answerNextModal.
    static void clickEntry(QMenu* menu, const QString& name)
    {
        QAction* entry = menu ? findEntry(menu->actions(), name) : nullptr;
        if (!entry) {
            ADD_FAILURE() << "no entry " << name.toStdString();
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    }

    // Opens the menu along the path and clicks the entry in it: a person's choice of a menu entry.
    void chooseEntry(const QStringList& path, const QString& name)
    {
        if (QMenu* open = openMenu(path))
            clickEntry(open, name);
    }

    // Closes the sheet in front with File > Close; whether it left the window.
    bool closeByMenu(StateBase* sheet)
    {
        EXPECT_EQ(window->currentSheet(), sheet) << "the menu closes the sheet in front";
        chooseEntry({"File"}, "Close");
        return !window->stateManager()->hasStateBase(sheet);
    }

    // Closes an open menu with Escape, and leaves the menu bar with a second one, as a person does.
    void closeMenu(QMenu* menu)
    {
        if (!menu)
            return;
        QTest::keyClick(menu, Qt::Key_Escape);
        if (window->menuBar()->hasFocus())
            QTest::keyClick(window->menuBar(), Qt::Key_Escape);
        EXPECT_FALSE(menu->isVisible());
    }

    std::unique_ptr<MainWindow> window;
};

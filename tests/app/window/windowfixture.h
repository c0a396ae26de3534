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

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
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

    std::unique_ptr<MainWindow> window;
};

#pragma once

#include "centralwidget.h"
#include "mainwindow.h"
#include "toolbar.h"
#include "toolbarbutton.h"

#include "core/tesview.h"
#include "sheet/state.h"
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
    void SetUp() override
    {
        window = std::make_unique<MainWindow>(false, 0, 0);
    }
    void TearDown() override
    {
        State::stopAll();
        // The application leaves its programs to the end of the process; a test ends sooner.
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

    std::unique_ptr<MainWindow> window;
};

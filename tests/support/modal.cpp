#include "support/modal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

struct PendingAnswer::Wait
{
    std::function<void(QWidget*)> answer;
    bool answered = false;
};

namespace {

void poll(const std::shared_ptr<PendingAnswer::Wait>& wait, int ms)
{
    QTimer::singleShot(ms, [wait] {
        if (!wait->answer)
            return; // withdrawn
        if (QWidget* modal = QApplication::activeModalWidget()) {
            wait->answered = true;
            // Taken out first: the answer may arrange the next one, and this one is given only once.
            const auto answer = std::exchange(wait->answer, nullptr);
            answer(modal);
        } else {
            poll(wait, 10);
        }
    });
}

} // namespace

bool PendingAnswer::answered() const
{
    return m_wait && m_wait->answered;
}

void PendingAnswer::withdraw()
{
    if (m_wait)
        m_wait->answer = nullptr;
}

PendingAnswer answerNextModal(std::function<void(QWidget*)> answer)
{
    auto wait = std::make_shared<PendingAnswer::Wait>();
    wait->answer = std::move(answer);
    poll(wait, 0);
    return PendingAnswer(wait);
}

void clickButton(QWidget* dialog, const QString& text)
{
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->text() == text) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

void chooseFile(QWidget* dialog, const QString& name)
{
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (!files) {
        ADD_FAILURE() << "not a file dialog";
        return;
    }
    files->selectFile(name);
    static_cast<QDialog*>(files)->accept();
}

void typeFileName(QWidget* dialog, const QString& name)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) {
        ADD_FAILURE() << "no file name field";
        return;
    }
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog)) {
        ADD_FAILURE() << "the file dialog did not become active";
        return;
    }
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

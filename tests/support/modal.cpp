#include "support/modal.h"

#include "support/waitfor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

struct PendingAnswer::Wait
{
    std::string kind; // what the answer waits for, for the failure that says it never came
    // The widget in front that the answer is for; null while there is none.
    std::function<QWidget*()> find;
    std::function<void(QWidget*)> answer; // null once given or withdrawn
    bool answered = false;
};

namespace {

using Wait = PendingAnswer::Wait;

struct Waiting
{
    std::vector<std::shared_ptr<Wait>> answers; // in the order they were arranged
    bool looking = false;
    // The modal dialog in front that no answer is for, and since when.
    QPointer<QWidget> unanswered;
    QElapsedTimer since;
};

Waiting& waiting()
{
    static Waiting w;
    return w;
}

// Closes a modal dialog that the test failed to answer, so that the test goes on to its end instead
// of waiting in the dialog's event loop.
void closeUnanswered(QWidget* dialog)
{
    if (dialog->window() != QApplication::activeModalWidget())
        return;
    if (auto* d = qobject_cast<QDialog*>(dialog->window()))
        d->reject();
    else
        dialog->window()->close();
}

void closeWhenLeftUnanswered(Waiting& w)
{
    QWidget* front = QApplication::activeModalWidget();
    if (front != w.unanswered) {
        w.unanswered = front;
        w.since.start();
        return;
    }
    if (!front || !w.since.hasExpired(TestWait::deadline.count()))
        return;
    std::string awaited;
    for (const auto& a : w.answers)
        awaited += (awaited.empty() ? "" : ", ") + a->kind;
    ADD_FAILURE() << "a " << front->metaObject()->className()
                  << " stayed unanswered; the answers wait for: " << awaited;
    w.unanswered = nullptr;
    closeUnanswered(front);
}

void look()
{
    Waiting& w = waiting();
    std::erase_if(w.answers, [](const std::shared_ptr<Wait>& a) { return !a->answer; });
    if (w.answers.empty()) {
        w.looking = false;
        w.unanswered = nullptr;
        return;
    }
    // The next look is arranged before an answer is given: the answer may bring up a dialog whose
    // event loop runs inside it, and the answers for that dialog are given there.
    QTimer::singleShot(10, qApp, look);
    for (auto it = w.answers.rbegin(); it != w.answers.rend(); ++it) {
        if (QWidget* shown = (*it)->find()) {
            const std::shared_ptr<Wait> wait = *it;
            wait->answered = true;
            w.unanswered = nullptr;
            // Taken out first: the answer may arrange the next one, and this one is given only once.
            const auto answer = std::exchange(wait->answer, nullptr);
            answer(shown);
            return;
        }
    }
    closeWhenLeftUnanswered(w);
}

PendingAnswer arrangeWait(std::string kind, std::function<QWidget*()> find, std::function<void(QWidget*)> answer)
{
    auto wait = std::make_shared<Wait>();
    wait->kind = std::move(kind);
    wait->find = std::move(find);
    wait->answer = std::move(answer);
    Waiting& w = waiting();
    w.answers.push_back(wait);
    if (!w.looking) {
        w.looking = true;
        QTimer::singleShot(0, qApp, look);
    }
    return PendingAnswer(wait);
}

// The dialog's focus widget once the dialog is the active window, as a window manager shows it;
// null, with a failure, when it did not become active.
QWidget* activate(QWidget* dialog)
{
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog)) {
        ADD_FAILURE() << "the dialog did not become active";
        closeUnanswered(dialog);
        return nullptr;
    }
    QWidget* focus = QApplication::focusWidget();
    return focus && dialog->isAncestorOf(focus) ? focus : dialog;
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

PendingAnswer ModalAnswers::arrange(const QMetaObject& kind, std::function<void(QWidget*)> answer)
{
    const QMetaObject* type = &kind;
    return arrangeWait(
        type->className(),
        [type]() -> QWidget* {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal->isVisible() && modal->metaObject()->inherits(type) ? modal : nullptr;
        },
        std::move(answer));
}

void ModalAnswers::endOfTest()
{
    Waiting& w = waiting();
    for (const auto& a : w.answers) {
        if (a->answer) {
            ADD_FAILURE() << "an answer waited for a " << a->kind
                          << " that never came (withdraw it where the dialog may not come)";
            a->answer = nullptr;
        }
    }
    w.answers.clear();
    w.unanswered = nullptr;
}

PendingAnswer answerNextPopup(std::function<void(QMenu*)> answer)
{
    return arrangeWait(
        "popup menu",
        []() -> QWidget* {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return menu && menu->isVisible() ? menu : nullptr;
        },
        [answer = std::move(answer)](QWidget* menu) { answer(static_cast<QMenu*>(menu)); });
}

QString messageAfter(const std::function<void()>& action)
{
    QString text;
    PendingAnswer message = answerNextModal<QMessageBox>([&text](QMessageBox* box) {
        text = box->text();
        for (QAbstractButton* b : box->buttons()) {
            if (box->buttonRole(b) == QMessageBox::AcceptRole) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "the message has no OK button: " << text.toStdString();
        closeUnanswered(box);
    });
    action();
    message.withdraw(); // the action has returned: a message it shows has come
    return text;
}

void clickButton(QWidget* dialog, const QString& text)
{
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->text().remove(QLatin1Char('&')) == text) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    closeUnanswered(dialog);
}

void pressKey(QWidget* dialog, Qt::Key key)
{
    if (QWidget* focus = activate(dialog))
        QTest::keyClick(focus, key);
}

void chooseFile(QWidget* dialog, const QString& name)
{
    auto* files = qobject_cast<QFileDialog*>(dialog);
    if (!files) {
        ADD_FAILURE() << "not a file dialog";
        closeUnanswered(dialog);
        return;
    }
    files->selectFile(name);
    // Accepted as its Open or Save button does, but not through the button: the dialog enables it
    // only for a file its list already shows, and a file written just before may not be there yet
    // on a busy machine; the list does not enable the button once it catches up.
    static_cast<QDialog*>(files)->accept();
}

void typeFileName(QWidget* dialog, const QString& name)
{
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) {
        ADD_FAILURE() << "no file name field";
        closeUnanswered(dialog);
        return;
    }
    if (!activate(dialog))
        return;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, name);
    QTest::keyClick(edit, Qt::Key_Return);
}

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

#include <algorithm>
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
    // The dialog given the last answer, watched until it closes: an answer that failed to close it
    // would otherwise leave the test in the dialog's event loop with nothing left to look.
    QPointer<QWidget> answered;
    // The dialogs whose answers are being given, innermost last. An answer runs the event loop (it
    // waits for its dialog to become active, a click brings up a question), and the looks made
    // meanwhile give no answer to these: the answer arranged for the dialog once its question is
    // answered would otherwise be given to it before the question came, as soon as the machine is
    // slow to activate it.
    std::vector<QPointer<QWidget>> answering;
};

bool beingAnswered(const Waiting& w, const QWidget* dialog)
{
    return std::find(w.answering.begin(), w.answering.end(), dialog) != w.answering.end();
}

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
    // An answer at work ends by itself, or its own waits fail.
    if (beingAnswered(w, front))
        front = nullptr;
    if (front != w.unanswered) {
        w.unanswered = front;
        w.since.start();
        return;
    }
    if (!front || !w.since.hasExpired(TestWait::deadline.count()))
        return;
    if (front == w.answered) {
        ADD_FAILURE() << "a " << front->metaObject()->className() << " stayed open after its answer";
    } else {
        std::string awaited;
        for (const auto& a : w.answers)
            awaited += (awaited.empty() ? "" : ", ") + a->kind;
        ADD_FAILURE() << "a " << front->metaObject()->className()
                      << " stayed unanswered; the answers wait for: " << awaited;
    }
    w.unanswered = nullptr;
    closeUnanswered(front);
}

void look()
{
    Waiting& w = waiting();
    std::erase_if(w.answers, [](const std::shared_ptr<Wait>& a) { return !a->answer; });
    if (w.answers.empty() && !(w.answered && w.answered->isVisible())) {
        w.looking = false;
        w.unanswered = nullptr;
        w.answered = nullptr;
        return;
    }
    // The next look is arranged before an answer is given: the answer may bring up a dialog whose
    // event loop runs inside it, and the answers for that dialog are given there.
    QTimer::singleShot(10, qApp, look);
    for (auto it = w.answers.rbegin(); it != w.answers.rend(); ++it) {
        QWidget* shown = (*it)->find();
        if (shown && !beingAnswered(w, shown)) {
            const std::shared_ptr<Wait> wait = *it;
            wait->answered = true;
            w.unanswered = nullptr;
            w.answered = shown;
            // Taken out first: the answer may arrange the next one, and this one is given only once.
            const auto answer = std::exchange(wait->answer, nullptr);
            w.answering.emplace_back(shown);
            answer(shown);
            w.answering.pop_back();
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
// null, with a failure, when it did not become active. No window manager runs under the test
// platform, so the activation a person's click would bring is asked for here; the wait takes in the
// platform's own activation of the dialog, so that it cannot arrive later and move the focus.
QWidget* activate(QWidget* dialog)
{
    if (!dialog->isActiveWindow())
        dialog->activateWindow();
    if (!TestWait::windowActive(dialog)) {
        ADD_FAILURE() << "the " << dialog->metaObject()->className() << " \""
                      << dialog->windowTitle().toStdString() << "\" did not become active"
                      << (dialog->isVisible() ? "" : ": it was closed");
        closeUnanswered(dialog);
        return nullptr;
    }
    QWidget* focus = QApplication::focusWidget();
    return focus && dialog->isAncestorOf(focus) ? focus : dialog;
}

// Where the window system delivers a key meant for the focus widget: while a popup is open (the
// list of a field's completer) the popup takes the keys, and hands on to its field those it does
// not handle itself.
QWidget* keyReceiver(QWidget* focus)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    return focus;
}

void typeKey(QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(keyReceiver(focus), key, modifiers);
}

void typeCharacters(QWidget* focus, const QString& text)
{
    for (const QChar c : text)
        QTest::keyClicks(keyReceiver(focus), QString(c));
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
    w.answered = nullptr;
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

QString unbroken(QString text)
{
    return text.remove(QLatin1Char('\n'));
}

void clickButton(QWidget* dialog, const QString& text)
{
    QAbstractButton* found = nullptr;
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>()) {
        if (b->text().remove(QLatin1Char('&')) != text)
            continue;
        if (b->isVisible() && b->isEnabled()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
        found = b;
    }
    // A click on a button that is not shown or not enabled would do nothing, and the dialog would
    // wait for the deadline.
    if (found)
        ADD_FAILURE() << "the button " << text.toStdString() << " is "
                      << (found->isVisible() ? "not enabled" : "not shown");
    else
        ADD_FAILURE() << "no button " << text.toStdString();
    closeUnanswered(dialog);
}

bool activateDialog(QWidget* dialog)
{
    return activate(dialog) != nullptr;
}

void pressKey(QWidget* dialog, Qt::Key key)
{
    if (QWidget* focus = activate(dialog))
        typeKey(focus, key);
}

void chooseFile(QWidget* dialog, const QString& name)
{
    auto* files = qobject_cast<QFileDialog*>(dialog);
    auto* field = files ? files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!field) {
        ADD_FAILURE() << (files ? "the file dialog has no name field" : "not a file dialog");
        closeUnanswered(dialog);
        return;
    }
    if (!activate(dialog))
        return;
    QTest::mouseClick(field, Qt::LeftButton);
    // The dialog follows a path typed into a field without the focus differently: it takes the
    // folders the path passes through as chosen and is left with a part of the name.
    if (!field->hasFocus()) {
        ADD_FAILURE() << "a click into the file name field did not give it the focus";
        closeUnanswered(dialog);
        return;
    }
    typeKey(field, Qt::Key_A, Qt::ControlModifier);
    typeCharacters(field, name);
    if (field->text() != name) {
        ADD_FAILURE() << "the file name field shows \"" << field->text().toStdString() << "\" after typing \""
                      << name.toStdString() << "\"";
        closeUnanswered(dialog);
        return;
    }
    // Return in the field accepts what it names, whether or not the list has caught up with a
    // file written just before; the Open button waits for the list.
    typeKey(field, Qt::Key_Return);
}

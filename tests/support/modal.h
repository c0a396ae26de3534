#pragma once

// Modal dialogs answered as a person answers them. A modal dialog runs its own event loop inside the
// call that opened it (a click on an entry or a button), so the answer is arranged beforehand and
// given as soon as the dialog is shown.
//
// An answer names the kind of dialog it is written for (answerNextModal<QMessageBox>) and waits
// until a dialog of that kind is the modal one in front. When a question closes, the dialog under
// it is in front until the action goes on; an answer meant for the message that follows must not be
// given to that one. Where several answers wait, the one arranged last is given first: an answer
// arranged inside another answer is for the dialog that this other answer brings up. A dialog is
// given no answer while its last answer is still at work, however long that waits: an answer of its
// kind arranged in there is for the dialog's next turn (a file dialog again once its question
// whether to replace the file was answered No). A dialog of a kind no answer waits for fails the
// test once it has stayed for the waiting deadline, and is closed, so that the test ends; an answer
// still waiting when its test ends fails the test as well.
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>

class QMenu;

// The answer to a dialog that has not come yet.
class PendingAnswer
{
public:
    struct Wait;
    explicit PendingAnswer(std::shared_ptr<Wait> wait) : m_wait(std::move(wait)) {}
    PendingAnswer() = default;

    // Whether the dialog came and was given the answer.
    bool answered() const;
    // No dialog is expected any more: the answer is not given to a later one. Where the dialog may
    // not come at all, withdraw once the action that would have opened it has returned.
    void withdraw();

private:
    std::shared_ptr<Wait> m_wait;
};

namespace ModalAnswers {

// The answer for the next modal dialog whose class is, or derives from, kind.
PendingAnswer arrange(const QMetaObject& kind, std::function<void(QWidget*)> answer);

// Ends every answer still waiting, a failure of the running test for each that was not withdrawn:
// an answer must not be given to a dialog of the next test. The shared main calls it after each
// test.
void endOfTest();

} // namespace ModalAnswers

// Answers the next modal dialog of the kind (a QMessageBox, a QFileDialog, the application's own
// dialog class; any modal dialog by default) as soon as it is shown; the answer may arrange the
// next one.
template <typename Dialog = QWidget>
PendingAnswer answerNextModal(std::type_identity_t<std::function<void(Dialog*)>> answer)
{
    return ModalAnswers::arrange(Dialog::staticMetaObject, [answer = std::move(answer)](QWidget* dialog) {
        answer(static_cast<Dialog*>(dialog));
    });
}

// Answers the next popup menu (a context menu, which runs its own event loop as a modal dialog
// does) as soon as it is open.
PendingAnswer answerNextPopup(std::function<void(QMenu*)> answer);

// Runs the action and reads the message box it shows, closed with its OK button; empty when the
// action showed none.
QString messageAfter(const std::function<void()>& action);

// A message's text with its line breaks left out. A message box breaks a long name (a path, whose
// length depends on where the temporary folder is) into lines to keep inside its screen: a test
// compares a message that names a file with what it expects, both without their line breaks.
QString unbroken(QString text);

// Clicks the button of a shown message box or dialog that carries the text, read as a person reads
// it (without the mnemonic mark). A failure, and the dialog closed, when none is shown and enabled.
void clickButton(QWidget* dialog, const QString& text);

// Makes the shown dialog the active window, as a person's click on it does: a tooltip shows only
// on the active window. False, with a failure and the dialog closed, when it did not become active.
bool activateDialog(QWidget* dialog);

// Presses the key in the dialog, made active first, where its keys go: Escape cancels a dialog as
// a person cancels it.
void pressKey(QWidget* dialog, Qt::Key key);

// Chooses a file in a file dialog as a person does, whatever had the focus when the dialog came:
// a click into the name field, the name typed over what it held, and Return.
void chooseFile(QWidget* dialog, const QString& name);

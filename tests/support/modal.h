#pragma once

// Modal dialogs answered as a person answers them. A modal dialog runs its own event loop inside the
// call that opened it (a click on an entry or a button), so the answer is arranged beforehand and
// given as soon as the dialog is shown.
#include <QString>

#include <functional>
#include <memory>

class QWidget;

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

// Answers the next modal dialog as soon as it is shown; the answer may arrange the next one.
PendingAnswer answerNextModal(std::function<void(QWidget*)> answer);

// Clicks the button of a shown message box or dialog that carries the text.
void clickButton(QWidget* dialog, const QString& text);

// Chooses the file in a file dialog and accepts it.
void chooseFile(QWidget* dialog, const QString& name);

// Types the name into the file dialog's name field and presses Return. The dialog comes up as the
// active window, as a window manager shows it.
void typeFileName(QWidget* dialog, const QString& name);

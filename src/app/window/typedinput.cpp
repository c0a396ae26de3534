#include "typedinput.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace {

// The fields that hold typed text until it is confirmed; a table cell's editor is one of them.
bool holdsTypedText(const QWidget* w)
{
    return qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w);
}

// Where the focus goes when the field closed on losing it: a table cell's editor is hidden and
// deleted later, and its table takes the focus back as it does after Return.
QWidget* nearestFocusable(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus)
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

// Every field already commits on losing the focus, each in its own way, so a focus-out is all it
// takes and no kind of field needs code of its own here. The focus comes back as it comes back with
// the window: a dialog area scrolls to a control that the keys or the program move the focus to, and
// the person, who moved nowhere, would see the area jump back to a field scrolled away from.
void TypedInput::commit(QWidget* window)
{
    QWidget* field = window ? window->focusWidget() : nullptr;
    if (!field || !holdsTypedText(field))
        return;
    if (!field->hasFocus()) {
        // The window is not the active one while the command runs: a menu may have taken the
        // activation and not given it back yet. Its field had only the menu's focus-out, which a
        // table cell's editor ignores; it gets the one a window that loses the activation gives.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(field, &out);
        return;
    }
    const QPointer<QWidget> kept = field;
    const QPointer<QWidget> around = field->parentWidget();
    field->clearFocus();
    if (kept && kept->isVisible()) {
        kept->setFocus(Qt::ActiveWindowFocusReason);
    } else if (QWidget* next = nearestFocusable(around)) {
        next->setFocus(Qt::ActiveWindowFocusReason);
    }
}

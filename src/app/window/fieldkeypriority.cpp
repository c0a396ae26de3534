#include "fieldkeypriority.h"

#include "dialogview.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

namespace {

// The keys with which widgets move, step, edit and type numbers. Only some of them are bound
// window-wide today; the others are listed so that a shortcut bound to them later cannot take them
// from a widget either.
bool isFieldKey(const QKeyEvent& key)
{
    if (key.modifiers() & ~(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    const int k = key.key();
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return true;
    switch (k) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

bool isInputField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QTextEdit*>(w)
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w)
        || qobject_cast<const QTabBar*>(w);
}

// Every widget of a block dialog works with these keys: a slider steps with the arrows, a button
// or check box moves the focus with them, the area itself scrolls. None of them means the blocks.
bool isInDialogArea(const QWidget* w)
{
    return qobject_cast<const DialogView*>(w) != nullptr;
}

} // namespace

FieldKeyPriority::FieldKeyPriority(QObject* parent) : QObject(parent) {}

bool FieldKeyPriority::fieldKeepsKey(const QWidget* focus, const QKeyEvent& key)
{
    if (!isFieldKey(key))
        return false;
    // The focus may sit on a part of the field, such as a combo box's line edit.
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        if (isInputField(w) || isInDialogArea(w))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

bool FieldKeyPriority::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && fieldKeepsKey(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event)))
        event->accept();
    return QObject::eventFilter(watched, event);
}

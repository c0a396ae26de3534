#include "fieldkeypriority.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

bool isFieldKey(const QKeyEvent& key)
{
    if (key.modifiers() & ~(Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Delete:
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
        || qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

} // namespace

FieldKeyPriority::FieldKeyPriority(QObject* parent) : QObject(parent) {}

bool FieldKeyPriority::fieldKeepsKey(const QWidget* focus, const QKeyEvent& key)
{
    if (!isFieldKey(key))
        return false;
    // The focus may sit on a part of the field, such as a combo box's line edit.
    for (const QWidget* w = focus; w; w = w->parentWidget()) {
        if (isInputField(w))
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

/*
 * Decides by the control's class first, then by an attached FocusEdge.
 */
#include "focussign.h"

#include "focusedge.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

bool FocusSign::showsAlways(const QWidget& control)
{
    if (qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QAbstractSpinBox*>(&control)
        || qobject_cast<const QTextEdit*>(&control) || qobject_cast<const QPlainTextEdit*>(&control))
        return true;
    // Only an editable list has a text field with a caret; for a list the answer ends here.
    if (const auto* list = qobject_cast<const QComboBox*>(&control))
        return list->isEditable();
    return FocusEdge::isOn(control);
}

#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// Lets a focused input field keep the keys it works with. The main window binds the arrow keys
// (moving the selected blocks), Delete and Escape as window-wide shortcuts; without this filter
// they would be taken from a text field, combo box, spin box or list that has the focus, so the
// address history could not be browsed and a typed value could not be edited with them.
// Installed on the application, it answers the toolkit's shortcut-override question for those
// keys in favour of the focused field.
class FieldKeyPriority : public QObject
{
    Q_OBJECT

public:
    explicit FieldKeyPriority(QObject* parent = nullptr);

    // True when the key belongs to the widget rather than to a window-wide shortcut.
    static bool fieldKeepsKey(const QWidget* focus, const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

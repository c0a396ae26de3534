#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

// Lets a focused widget keep the keys it works with. The main window binds the arrow keys (moving
// the selected blocks), Delete and Escape as window-wide shortcuts, so the toolkit would hand them
// to the editor whatever has the focus: a block dialog's slider would move the blocks instead of
// itself, and Delete pressed on it would delete them. Installed on the application, this filter
// answers the toolkit's shortcut-override question in favour of the focused widget when it is an
// input field anywhere, or any widget of a program's dialog area. The shortcuts then act only for
// the editor itself and for widgets elsewhere in the window that have no use for those keys.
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

#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class SingleInstance;

// Brings the application's main window to the front when a later start wakes this instance:
// out of the minimized state, raised and made the active window. What stands in front of the
// window stays there: its open modal dialogs, the one that awaits the answer on top and with the
// keys, and the windows that ask to stay on top. Kept apart from SingleInstance so that library
// needs no widgets.
class WindowActivator : public QObject
{
    Q_OBJECT

public:
    // With an instance, every message it receives also activates the window.
    explicit WindowActivator(SingleInstance* instance = nullptr, QObject* parent = nullptr);

    void setActivationWindow(QWidget* window) { m_window = window; }
    QWidget* activationWindow() const { return m_window; }

public slots:
    // Does nothing without a window, or once the window is gone.
    void activateWindow();

private:
    QPointer<QWidget> m_window;
};

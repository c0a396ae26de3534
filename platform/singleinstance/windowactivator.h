#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class SingleInstance;

// Brings the application's main window to the front when a later start wakes this instance:
// out of the minimized state, raised and made the active window. Kept apart from SingleInstance
// so that library needs no widgets.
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

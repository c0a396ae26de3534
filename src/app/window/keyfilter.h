#pragma once

#include "core/keystate.h"

#include <QObject>
#include <QPoint>

class DemoWidget;
class QKeyEvent;
class QMouseEvent;
class QTimer;

// The application-wide event filter. It keeps the state of Shift, Control, Delete, Escape and the
// mouse buttons for the editor, turns Control with a digit 1 to 9 into changeProgram(), watches
// for inactivity when a first time-out is given, and in demo mode shows the held keys and buttons
// beside the pointer. It is the installed KeyState while it lives. GUI thread only.
class KeyFilter : public QObject, public KeyState
{
    Q_OBJECT

public:
    // timeout1: seconds without mouse or keyboard input until timeout1Reached(); 0 watches nothing.
    // timeout2 belongs to the main window's closing countdown.
    KeyFilter(unsigned timeout1, unsigned timeout2);
    ~KeyFilter() override;

    bool isShiftKeyPressed() const override { return m_shift; }
    bool isControlKeyPressed() const override { return m_control; }
    bool isEscKeyPressed() const { return m_escape; }
    bool isDelKeyPressed() const { return m_delete; }
    bool isLeftDoubleClick() const { return m_leftDoubleClick; }
    bool isRightDoubleClick() const { return m_rightDoubleClick; }
    bool isLeftClick() const { return m_left; }
    bool isRightClick() const { return m_right; }
    bool isMouseClickEvent() const;
    bool isKeyPressEvent() const;

    // Counts the idle time from now, as input does; for an answer the filter may not see.
    void restartInactivity();

    DemoWidget* demoWidget();
    QTimer* inactivityTimer() const { return m_inactivityTimer; }

    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void changeProgram(int n);
    void timeout1Reached();

public slots:
    void timerTimeout();
    void on_inactivityTimer_timeout();

private:
    void mouseEvent(const QMouseEvent* e);
    bool keyEvent(const QKeyEvent* e);
    void updateDemo(const QPoint& pointer);

    bool m_escape = false;
    bool m_delete = false;
    bool m_control = false;
    bool m_shift = false;
    bool m_rightDoubleClick = false;
    bool m_leftDoubleClick = false;
    bool m_left = false;
    bool m_right = false;
    int m_timeout1Ms = 0;
    DemoWidget* m_demo = nullptr;
    QTimer* m_doubleClickTimer;
    QTimer* m_inactivityTimer = nullptr;
};

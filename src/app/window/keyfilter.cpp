#include "keyfilter.h"

#include "demowidget.h"

#include "core/crossthreadpost.h"
#include "core/tesview.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <climits>

namespace {

constexpr int DOUBLECLICKSHOWN = 1000;
const QPoint DEMOOFFSET(15, -15);

// A timer counts milliseconds in an int: a longer time-out waits as long as a timer can.
int timeoutMs(unsigned seconds)
{
    return seconds > unsigned(INT_MAX / 1000) ? INT_MAX : int(seconds * 1000);
}

} // namespace

KeyFilter::KeyFilter(unsigned timeout1, unsigned /*timeout2*/) : QObject(nullptr), m_timeout1Ms(timeoutMs(timeout1))
{
    TesView::installApplicationEventFilter(this);
    KeyState::install(this);
    m_doubleClickTimer = new QTimer(this);
    m_doubleClickTimer->setSingleShot(true);
    connect(m_doubleClickTimer, &QTimer::timeout, this, &KeyFilter::timerTimeout);
    if (timeout1 != 0) {
        m_inactivityTimer = new QTimer(this);
        m_inactivityTimer->setSingleShot(true);
        connect(m_inactivityTimer, &QTimer::timeout, this, &KeyFilter::on_inactivityTimer_timeout);
        m_inactivityTimer->start(m_timeout1Ms);
    }
}

KeyFilter::~KeyFilter()
{
    qApp->removeEventFilter(this);
    if (KeyState::installed() == this)
        KeyState::install(nullptr);
    delete m_demo;
}

bool KeyFilter::isMouseClickEvent() const
{
    return m_left || m_leftDoubleClick || m_right || m_rightDoubleClick;
}

bool KeyFilter::isKeyPressEvent() const
{
    return m_shift || m_escape || m_delete || m_control;
}

// Input reaches both the window and the widget inside it, so every input event is seen twice:
// the state taken from an event is the same both times, and a swallowed key never gets further.
bool KeyFilter::eventFilter(QObject* object, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        mouseEvent(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::DragMove:
        updateDemo(QCursor::pos());
        restartInactivity();
        break;
    // A key that a shortcut takes (Escape on the countdown, Ctrl+S) is never pressed for the
    // filter: the toolkit offers it as an override first, and that is the person's key too.
    case QEvent::ShortcutOverride:
        restartInactivity();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (keyEvent(static_cast<QKeyEvent*>(event)))
            return true;
        restartInactivity();
        break;
    default:
        break;
    }
    return QObject::eventFilter(object, event);
}

void KeyFilter::mouseEvent(const QMouseEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick) {
        m_leftDoubleClick = e->button() == Qt::LeftButton;
        m_rightDoubleClick = e->button() == Qt::RightButton;
        m_doubleClickTimer->start(DOUBLECLICKSHOWN);
    }
    m_shift = e->modifiers().testFlag(Qt::ShiftModifier);
    m_control = e->modifiers().testFlag(Qt::ControlModifier);
    m_left = e->buttons().testFlag(Qt::LeftButton);
    m_right = e->buttons().testFlag(Qt::RightButton);
    updateDemo(e->globalPosition().toPoint());
    restartInactivity();
}

// True when the event is swallowed: Control with a digit 1 to 9 switches programs once, on the
// press; its repeats and its release go nowhere either.
bool KeyFilter::keyEvent(const QKeyEvent* e)
{
    const bool press = e->type() == QEvent::KeyPress;
    const int key = e->key();
    m_shift = key == Qt::Key_Shift ? press : e->modifiers().testFlag(Qt::ShiftModifier);
    m_control = key == Qt::Key_Control ? press : e->modifiers().testFlag(Qt::ControlModifier);
    if (key == Qt::Key_Delete)
        m_delete = press;
    if (key == Qt::Key_Escape)
        m_escape = press;
    if (key < Qt::Key_1 || key > Qt::Key_9 || !m_control)
        return false;
    if (press && !e->isAutoRepeat())
        emit changeProgram(key - Qt::Key_0);
    return true;
}

void KeyFilter::restartInactivity()
{
    if (m_inactivityTimer)
        m_inactivityTimer->start(m_timeout1Ms);
}

// Every double click starts the timer anew, so its expiry is a second after the last one.
void KeyFilter::timerTimeout()
{
    m_leftDoubleClick = false;
    m_rightDoubleClick = false;
    updateDemo(QCursor::pos());
}

void KeyFilter::on_inactivityTimer_timeout()
{
    emit timeout1Reached();
}

// The overlay is made when it is first needed: most runs never show it, and drawing its key
// pictures cost the start-up.
DemoWidget* KeyFilter::demoWidget()
{
    if (!m_demo) {
        m_demo = new DemoWidget(this);
        m_demo->hide();
    }
    return m_demo;
}

void KeyFilter::updateDemo(const QPoint& pointer)
{
    if (!m_demo && !TesView::options.demoMode)
        return;
    DemoWidget* demo = demoWidget();
    demo->move(pointer + DEMOOFFSET);
    if (!isMouseClickEvent() && !isKeyPressEvent()) {
        demo->hide();
        return;
    }
    if (TesView::options.demoMode) {
        demo->refresh();
        demo->show();
    }
}

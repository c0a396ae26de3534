#include "screenfit.h"

#include "windowplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

// The free area of the screen the window is on; before it has its place, that of the window it
// belongs to (the main window), where a dialog is going to be centred.
QRect availableArea(const QWidget& window, bool placed)
{
    QScreen* screen = placed ? QGuiApplication::screenAt(window.frameGeometry().center()) : nullptr;
    if (!screen)
        screen = window.parentWidget() ? window.parentWidget()->window()->screen() : window.screen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void ScreenFit::keep(QWidget* window)
{
    if (window && !window->findChild<ScreenFit*>(QString(), Qt::FindDirectChildrenOnly))
        window->installEventFilter(new ScreenFit(window));
}

ScreenFit::ScreenFit(QWidget* window) : QObject(window), m_window(window) {}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || m_fitting)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        // The window's own show handling (a dialog centres itself on its parent) comes after this
        // filter: the size is capped now, so that the centring keeps it inside, and the place is
        // checked once the window is up.
        m_placed = false;
        fit(false);
        QTimer::singleShot(0, this, &ScreenFit::placed);
        break;
    case QEvent::Hide:
        m_placed = false;
        break;
    case QEvent::Resize:
        if (m_placed)
            fit(true);
        break;
    case QEvent::Move:
        // The window manager's frame arrives after the window was shown and moves it.
        if (m_placed && frameMargins(*m_window) != m_frame)
            fit(true);
        break;
    default:
        break;
    }
    return false;
}

void ScreenFit::placed()
{
    if (!m_window->isVisible())
        return;
    m_placed = true;
    fit(true);
}

void ScreenFit::fit(bool place)
{
    const QRect available = availableArea(*m_window, place);
    if (available.isEmpty() || m_window->isMaximized() || m_window->isFullScreen())
        return;
    m_frame = frameMargins(*m_window);
    const QRect shown = fitWindowGeometry(m_window->pos(), m_window->size(), m_frame, available);
    m_fitting = true;
    if (shown.size() != m_window->size())
        m_window->resize(shown.size());
    // Below its minimum the window keeps a larger size: its top left corner, the title bar, then
    // goes inside at least.
    const QRect fitted = fitWindowGeometry(m_window->pos(), m_window->size(), m_frame, available);
    if (place && fitted.topLeft() != m_window->pos())
        m_window->move(fitted.topLeft());
    m_fitting = false;
}

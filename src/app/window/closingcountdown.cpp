#include "closingcountdown.h"

#include <QApplication>
#include <QWindow>

ClosingCountdown::ClosingCountdown(const QString& text, const QString& cancel, int ticks, QWidget* parent)
    : QProgressDialog(text, cancel, 0, ticks, parent)
{
    setMinimumDuration(0);
}

// Shown over a modal dialog already open, it is that dialog's own window from the start: never
// shown blocked, not even for a moment, in which a click on Cancel would be lost.
void ClosingCountdown::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        create();
        belongTo(topWindow());
    }
    QProgressDialog::setVisible(visible);
}

// Told once it is blocked by a modal window opened since: a move from within the toolkit's own
// blocking pass would show it again while the pass still runs.
bool ClosingCountdown::event(QEvent* e)
{
    if (e->type() == QEvent::WindowBlocked)
        QMetaObject::invokeMethod(this, &ClosingCountdown::comeAboveTheTopWindow, Qt::QueuedConnection);
    return QProgressDialog::event(e);
}

QWindow* ClosingCountdown::topWindow() const
{
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* top = modal && modal != this ? modal : parentWidget() ? parentWidget()->window() : nullptr;
    return top ? top->windowHandle() : nullptr;
}

// The toolkit lets through to a window's own windows what the window's modality holds back from
// every other: the countdown becomes one of the modal window's own, and goes back to the main
// window when that one leaves.
void ClosingCountdown::belongTo(QWindow* top)
{
    QWindow* own = windowHandle();
    if (!top || !own || own->transientParent() == top)
        return;
    if (m_over)
        m_over->disconnect(this);
    m_over = top;
    connect(m_over, &QWindow::visibleChanged, this, [this](bool shown) {
        if (!shown)
            QMetaObject::invokeMethod(this, &ClosingCountdown::comeAboveTheTopWindow, Qt::QueuedConnection);
    });
    own->setTransientParent(top);
}

// Shown again to be seen as the top window's own, it takes the keys as it comes, so Escape and
// Return answer it there as they do anywhere.
void ClosingCountdown::comeAboveTheTopWindow()
{
    QWindow* top = topWindow();
    if (!isVisible() || !top || !windowHandle() || windowHandle()->transientParent() == top)
        return;
    hide();
    show();
    activateWindow();
}

#include "closingcountdown.h"

#include <QApplication>
#include <QWindow>

ClosingCountdown::ClosingCountdown(const QString& text, const QString& cancel, int ticks, QWidget* parent)
    : QProgressDialog(text, cancel, 0, ticks, parent)
{
    setMinimumDuration(0);
}

// Told once it is blocked, shown or not: a move from within the toolkit's own blocking pass would
// show it again while the pass still runs.
bool ClosingCountdown::event(QEvent* e)
{
    if (e->type() == QEvent::WindowBlocked)
        QMetaObject::invokeMethod(this, &ClosingCountdown::comeAboveTheTopWindow, Qt::QueuedConnection);
    return QProgressDialog::event(e);
}

// The toolkit lets through to a window's own windows what the window's modality holds back from
// every other: the countdown becomes one of the modal window's own, shown again to be seen as such.
// It takes the keys as it comes, so Escape and Return answer it there as they do anywhere.
void ClosingCountdown::comeAboveTheTopWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* top = modal && modal != this ? modal : parentWidget() ? parentWidget()->window() : nullptr;
    QWindow* own = windowHandle();
    if (!top || !top->windowHandle() || !own || own->transientParent() == top->windowHandle())
        return;
    if (m_over)
        m_over->disconnect(this);
    m_over = modal && modal != this ? modal->windowHandle() : nullptr;
    if (m_over)
        connect(m_over, &QWindow::visibleChanged, this, [this](bool shown) {
            if (!shown)
                QMetaObject::invokeMethod(this, &ClosingCountdown::comeAboveTheTopWindow, Qt::QueuedConnection);
        });
    const bool shown = isVisible();
    hide();
    own->setTransientParent(top->windowHandle());
    if (shown) {
        show();
        activateWindow();
    }
}

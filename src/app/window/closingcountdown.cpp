#include "closingcountdown.h"

#include "keyboardfocus.h"

#include "core/crossthreadpost.h"

#include <QApplication>
#include <QDialog>
#include <QDrag>
#include <QWindow>

#include <algorithm>

namespace {

// A window the countdown makes way for: menus, lists, tips and overlays come and go above
// everything without taking the keys.
bool passesBy(const QWidget* w)
{
    const Qt::WindowType type = w->windowType();
    return type == Qt::Popup || type == Qt::ToolTip || w->testAttribute(Qt::WA_ShowWithoutActivating);
}

} // namespace

ClosingCountdown::ClosingCountdown(const QString& text, const QString& cancel, int ticks, QWidget* parent)
    : QProgressDialog(text, cancel, 0, ticks, parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setMinimumDuration(0);
}

// Shown over a modal dialog already open, it is that dialog's own window from the start: never
// shown blocked, not even for a moment, in which a click on Cancel would be lost.
void ClosingCountdown::setVisible(bool visible)
{
    const bool coming = visible && !isVisible();
    const bool going = !visible && isVisible();
    const bool withTheKeys = coming && !KeyboardFocus::elsewhere();
    if (coming) {
        endPointerGestures();
        // Window managers give a window the keys as it maps unless it says it comes without them.
        setAttribute(Qt::WA_ShowWithoutActivating, !withTheKeys);
        create();
        followTheTopWindow();
    }
    QProgressDialog::setVisible(visible);
    if (coming) {
        TesView::installApplicationEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, &ClosingCountdown::focusWindowChanged);
        raise();
        if (withTheKeys)
            activateWindow();
    } else if (going) {
        qApp->removeEventFilter(this);
        disconnect(qApp, &QGuiApplication::focusWindowChanged, this, &ClosingCountdown::focusWindowChanged);
        m_newcomers.clear();
    }
}

// Its button, its Escape shortcut and its close say Cancel themselves. A key the window system gives
// it while the toolkit counts it inactive passes its shortcuts by (without a window manager the keys
// follow the pointer): Escape then ends it as a dialog, and that is the same answer.
void ClosingCountdown::done(int result)
{
    QProgressDialog::done(result);
    emit canceled();
}

void ClosingCountdown::endPointerGestures()
{
    // A drag's source is a widget of a window of ours, and its QDrag is that widget's child while
    // the drag runs. Asked to cancel no drag, some platforms only complain.
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::any_of(windows.cbegin(), windows.cend(), [](QWidget* w) { return w->findChild<QDrag*>(); }))
        QDrag::cancel();
    // Each closed popup hands over to the one it opened from; one that stays open ends the loop.
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (!popup->close())
            break;
    }
}

bool ClosingCountdown::cancelDialogs()
{
    // A dialog may go with its answer (deleted on close), and the dialogs it opened with it.
    QList<QPointer<QWidget>> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isModal())
            open.append(w);
    }
    bool went = false;
    for (const QPointer<QWidget>& w : open) {
        if (!w || !w->isVisible())
            continue;
        // A message box without an Escape button refuses a close, but not a reject.
        if (auto* dialog = qobject_cast<QDialog*>(w.data()))
            dialog->reject();
        else
            w->close();
        went = went || !w || !w->isVisible();
    }
    return went;
}

// A window opened comes in front of the countdown; the countdown comes in front again once the
// window is there. A window that closes may leave another modal one in front.
bool ClosingCountdown::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::Show && e->type() != QEvent::Hide)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !w->isWindow() || w == this || passesBy(w))
        return false;
    QWindow* handle = w->windowHandle();
    if (e->type() == QEvent::Show) {
        if (handle)
            m_newcomers.append(handle);
        QMetaObject::invokeMethod(
            this, [this] { comeInFront(!KeyboardFocus::elsewhere()); }, Qt::QueuedConnection);
    } else {
        m_newcomers.removeAll(handle);
        QMetaObject::invokeMethod(this, &ClosingCountdown::followTheTopWindow, Qt::QueuedConnection);
    }
    return false;
}

QWindow* ClosingCountdown::topWindow() const
{
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* top = modal && modal != this ? modal : parentWidget() ? parentWidget()->window() : nullptr;
    return top ? top->windowHandle() : nullptr;
}

// The toolkit lets through to a modal window's own windows what the modality holds back from every
// other window.
void ClosingCountdown::followTheTopWindow()
{
    QWindow* own = windowHandle();
    QWindow* top = topWindow();
    if (own && top && own->transientParent() != top)
        own->setTransientParent(top);
}

void ClosingCountdown::comeInFront(bool withTheKeys)
{
    if (!isVisible())
        return;
    followTheTopWindow();
    raise();
    if (withTheKeys)
        activateWindow();
}

// A window opened since the countdown came takes the keys once, on its first activation, where the
// window manager or the toolkit gives them to it; they come back. A window the person clicks into
// later keeps them. The newcomer's focus is the proof that the keys are the application's: the
// state the toolkit reports may still be on its way from the window the keys left.
void ClosingCountdown::focusWindowChanged(QWindow* focus)
{
    if (focus && m_newcomers.removeAll(focus) > 0)
        QMetaObject::invokeMethod(
            this, [this] { comeInFront(true); }, Qt::QueuedConnection);
}

#include "windowactivator.h"

#include "singleinstance.h"

#include <QApplication>

WindowActivator::WindowActivator(SingleInstance* instance, QObject* parent) : QObject(parent)
{
    if (instance)
        connect(instance, &SingleInstance::messageReceived, this, &WindowActivator::activateWindow);
}

void WindowActivator::activateWindow()
{
    if (!m_window)
        return;
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    // A window manager keeps a dialog in front of the window it belongs to, and a window that asks
    // to stay on top above the others; without one the window raised covers every other, and a
    // modal dialog left behind it leaves it taking no click. So these are raised again after it.
    // The toolkit names the dialog that awaits the answer, not the order of the others: that one
    // goes last among the dialogs, and gets the keys.
    QWidget* answering = QApplication::activeModalWidget();
    QList<QWidget*> front{m_window};
    QList<QWidget*> onTop;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == m_window || w == answering || !w->isVisible())
            continue;
        if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            onTop.append(w);
        else if (w->isModal())
            front.append(w);
    }
    if (answering)
        front.append(answering);
    for (QWidget* w : front + onTop)
        w->raise();
    (answering ? answering : m_window.data())->activateWindow();
}

#include "windowactivator.h"

#include "singleinstance.h"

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
    m_window->raise();
    m_window->activateWindow();
}

/*
 * Words the results of the connection tests and passes them to the status text; a dock keeps only
 * the denial, which a later allowed message does not clear.
 */
#include "netdock.h"

#include "core/shellhooks.h"

#include <QCoreApplication>

namespace ConnectionMessages {

QString denied(const QString& reason)
{
    return QCoreApplication::translate("NetDock", "Connection denied: ") + reason;
}

void showAllowed(const QString& text)
{
    ShellHooks::statusText(text);
}

} // namespace ConnectionMessages

void NetDock::setConnectionAllowMessage(const QString& text)
{
    ConnectionMessages::showAllowed(text);
}

void NetDock::setConnectionDenyMessage(const QString& reason)
{
    m_deniedMessage = ConnectionMessages::denied(reason);
    ShellHooks::statusText(m_deniedMessage);
}

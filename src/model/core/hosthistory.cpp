/*
 * Re-adding a listed host only reorders the list, so nothing drops off.
 */
#include "hosthistory.h"

void HostHistory::add(const QString& host)
{
    if (host.isEmpty())
        return;
    m_hosts.removeAll(host);
    m_hosts.prepend(host);
    while (m_hosts.size() > MAXHOSTS)
        m_hosts.removeLast();
}

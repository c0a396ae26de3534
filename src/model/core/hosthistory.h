#pragma once

#include <QString>
#include <QStringList>

// The robot addresses connected to, newest first, each once. The list is bounded: every connection
// to a new address adds one (scripts/run picks a new free port on each start), and a list that
// only grows would in the end make the settings file too large to read.
class HostHistory
{
public:
    static constexpr int MAXHOSTS = 20;

    // Puts host in front, dropping an earlier entry of the same address and, beyond MAXHOSTS, the
    // oldest. An empty address is no entry: the settings file's list ends at one.
    void add(const QString& host);
    void clear() { m_hosts.clear(); }
    const QStringList& list() const { return m_hosts; }

private:
    QStringList m_hosts;
};

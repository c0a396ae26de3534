#pragma once

#include "nodes/nodetypes.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <atomic>

class Net;
class NetLine;

// A place where a net may end: a node's slot or a net point. Holds the lines that end here and
// answers the connection test the editor asks while the user draws a net.
class NetDock
{
public:
    explicit NetDock(NetDock_t::netdock_t kind) : m_kind(kind) {}
    NetDock(const NetDock&) = delete;
    NetDock& operator=(const NetDock&) = delete;

    // Where lines attach, in canvas coordinates.
    virtual QPoint getPoint() = 0;
    virtual bool allowsConnection(const Net* net) = 0;

    bool isA(NetDock_t::netdock_t kind) const { return (m_kind & kind) == kind; }
    NetDock_t::netdock_t getType() const { return m_kind; }
    unsigned numLines() const { return unsigned(m_lines.size()); }
    const QList<NetLine*>& lines() const { return m_lines; }
    void addLine(NetLine* line)
    {
        m_lines.append(line);
        wiringChanged();
    }
    void removeLine(NetLine* line)
    {
        m_lines.removeOne(line);
        wiringChanged();
    }

    // Counts every change of the wiring anywhere, of a block's slot set and of an input's scaling:
    // inputs keep their source slot and programs their read plan until the count has moved, so a
    // cycle does not walk line, net and output list for every input.
    static unsigned wiringGeneration() { return s_wiringGeneration.load(std::memory_order_acquire); }
    static void wiringChanged() { s_wiringGeneration.fetch_add(1, std::memory_order_acq_rel); }

    QString& connectionDeniedMessage() { return m_deniedMessage; }
    void setConnectionAllowMessage(const QString& text);
    void setConnectionDenyMessage(const QString& reason);

protected:
    ~NetDock() = default;

private:
    static inline std::atomic<unsigned> s_wiringGeneration{1};
    QList<NetLine*> m_lines;
    NetDock_t::netdock_t m_kind;
    QString m_deniedMessage;
};

// The status texts of the connection tests, shared by docks and lines.
namespace ConnectionMessages {
QString denied(const QString& reason);
void showAllowed(const QString& text);
} // namespace ConnectionMessages

#pragma once

#include <QList>
#include <QSet>

class Node;
class NetLine;
class NetPoint;

// The editor's three selection lists, in selection order, each item at most once. Adding and
// removing give the item its selected or plain look; forget() drops an item that is being
// deleted without touching it.
class SheetSelection
{
public:
    const QList<Node*>& nodes() const { return m_nodes; }
    const QList<NetLine*>& lines() const { return m_lines; }
    const QList<NetPoint*>& points() const { return m_points; }
    int count() const { return int(m_nodes.size() + m_lines.size() + m_points.size()); }
    bool isEmpty() const { return count() == 0; }

    bool contains(const void* item) const { return m_index.contains(item); }
    void add(Node* node);
    void add(NetLine* line);
    void add(NetPoint* point);
    void remove(Node* node);
    void remove(NetLine* line);
    void remove(NetPoint* point);
    void clearNodes();
    void clearLines();
    void clearPoints();
    void forget(Node* node);
    void forget(NetLine* line);
    void forget(NetPoint* point);

private:
    QList<Node*> m_nodes;
    QList<NetLine*> m_lines;
    QList<NetPoint*> m_points;
    QSet<const void*> m_index;
};

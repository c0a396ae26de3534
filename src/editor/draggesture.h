#pragma once

#include <QList>
#include <QPoint>

class Node;
class NetPoint;
class StateBase;

// Dragging the selection on the grid: one undo step from the press to the release. The first
// step waits until the snapped pointer is more than two grid steps (Manhattan) from the
// reference, so a click does not nudge anything; then the items follow the snapped pointer.
class DragGesture
{
public:
    explicit DragGesture(StateBase* sheet) : m_sheet(sheet) {}

    bool isActive() const { return m_active; }
    bool isPending() const { return m_pending; }
    QPoint reference() const { return m_reference; }

    void start(const QPoint& reference);
    // Moves the nodes, then the net points, by the snapped pointer's distance from the reference;
    // true when something moved.
    bool step(const QPoint& snapped, const QList<Node*>& nodes, const QList<NetPoint*>& points);
    void finish();

private:
    StateBase* m_sheet;
    QPoint m_reference;
    bool m_active = false;
    bool m_pending = false;
};

#pragma once

#include <QList>

class Net;
class Node;
class NetLine;
class NetPoint;

// What the program model asks of a sheet's canvas editor. The editor's StateView implements it;
// the model never includes editor headers.
class StateViewInterface
{
public:
    virtual ~StateViewInterface() = default;

    // Scrolls the view so that the node's position is visible.
    virtual void ensureNodeVisible(Node* node) = 0;
    // The item is being destroyed: forget it if it is selected.
    virtual void destroyed(Node* node) = 0;
    virtual void destroyed(NetLine* line) = 0;
    virtual void destroyed(NetPoint* point) = 0;
    virtual void setSelectedItems(const QList<Node*>& nodes, const QList<Net*>& nets) = 0;
    // Deletes the selected items as one undo step.
    virtual void removeSelectedItems() = 0;
    // The grid as the view shows it, written to the project file.
    virtual unsigned gridspace() const = 0;
    virtual bool isGridVisible() const = 0;
    virtual void showGrid(bool on) = 0;
    virtual void expandGrid() = 0;
    virtual void reduceGrid() = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    // 0 up, 1 down, 2 left, 3 right, as one undo step.
    virtual void moveSelectedItems(int direction) = 0;
    virtual bool isItemSelected() const = 0;
    virtual QList<Node*> selectedNodes() const = 0;
    virtual void clearSelection() = 0;
    // A mouse drag still held ends here, its moves so far closed as one undo step, and the rest
    // of the gesture moves nothing.
    virtual void endDrag() = 0;
};

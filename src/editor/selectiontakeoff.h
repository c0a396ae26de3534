#pragma once

#include <QList>
#include <QSet>

class QGraphicsItem;
class QGraphicsScene;
class SheetSelection;

// Deleting the selection deletes the selected blocks with all their items, the selected net lines
// and the net points between selected lines. Those leave the canvas together beforehand, which
// costs the scene far less than one at a time (CanvasRemoval). The view reports each item deleted
// meanwhile; whatever the deletion kept goes back on the canvas when this object goes.
// GUI thread only.
class SelectionTakeOff
{
public:
    SelectionTakeOff(QGraphicsScene* canvas, const SheetSelection& selection);
    ~SelectionTakeOff();
    SelectionTakeOff(const SelectionTakeOff&) = delete;
    SelectionTakeOff& operator=(const SelectionTakeOff&) = delete;

    void forget(QGraphicsItem* item) { m_taken.remove(item); }
    void forget(const QList<QGraphicsItem*>& items);

private:
    void take(QGraphicsItem* item);

    QGraphicsScene* m_canvas;
    QSet<QGraphicsItem*> m_taken;
};

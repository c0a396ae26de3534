#pragma once

#include <QList>

class QGraphicsItem;
class QGraphicsScene;

// Takes many items off a canvas at once, for deleting a large selection.
//
// The scene keeps its top-level items in one list in stacking order and takes each removed item
// out of it by a linear search and an erase: removed one by one, as their destructors do, n items
// cost n walks of the whole list. Both steps are free for the list's first item, so the items
// are first given z values below every other item's, in the order they will be removed, which
// makes the scene's next sort put them at the front in that order. The scene's item list without
// an index is kept sorted by address, and erasing near its end is cheap, so they are removed from
// the highest address down. Each item gets its z value back once it is off the canvas.
//
// Items added since the event loop last ran wait to be polished, and the scene walks its list of
// them for every such item it removes: takeOff first lets the scene polish them, as its own queued
// call would when the event loop runs.
//
// Only the cost depends on this: any item left out is still taken off correctly by its destructor.
// The items stay alive; the caller deletes them or adds them to the canvas again.
// GUI thread only.
class CanvasRemoval
{
public:
    static void takeOff(QGraphicsScene* canvas, QList<QGraphicsItem*> items);
    // takeOff for items about to be deleted: their z values are not given back.
    static void takeOffForDeletion(QGraphicsScene* canvas, QList<QGraphicsItem*> items);
    // Polishes the items added since the event loop last ran, which the scene would do next.
    static void polishPending(QGraphicsScene* canvas);

private:
    static void takeOff(QGraphicsScene* canvas, QList<QGraphicsItem*> items, bool restoreZ);
};

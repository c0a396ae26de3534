/*
 * Collects the canvas items that deleting the selection will take along, removes them from the
 * canvas in one go and puts the survivors back at the end. In between, each deleted item must be
 * reported through forget(), because the destructor uses every pointer still in the set.
 */
#include "selectiontakeoff.h"

#include "sheetselection.h"

#include "core/canvasremoval.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/node/node.h"

#include <QGraphicsScene>

namespace {

bool allLinesSelected(const NetPoint* point, const SheetSelection& selection)
{
    for (const NetLine* line : point->lines()) {
        if (!selection.contains(line))
            return false;
    }
    return true;
}

} // namespace

SelectionTakeOff::SelectionTakeOff(QGraphicsScene* canvas, const SheetSelection& selection) : m_canvas(canvas)
{
    for (NetLine* line : selection.lines()) {
        take(line);
        for (NetPoint* point : line->netPoints()) {
            // With lines A and B meeting at a point and only A selected, the point stays on the
            // canvas.
            if (allLinesSelected(point, selection))
                take(point);
        }
    }
    for (Node* node : selection.nodes()) {
        for (QGraphicsItem* item : node->canvasItems())
            take(item);
    }
    CanvasRemoval::takeOff(canvas, m_taken.values());
}

SelectionTakeOff::~SelectionTakeOff()
{
    for (QGraphicsItem* item : std::as_const(m_taken)) {
        if (!item->scene())
            m_canvas->addItem(item);
    }
}

void SelectionTakeOff::forget(const QList<QGraphicsItem*>& items)
{
    for (QGraphicsItem* item : items)
        m_taken.remove(item);
}

void SelectionTakeOff::take(QGraphicsItem* item)
{
    if (item->scene() == m_canvas)
        m_taken.insert(item);
}

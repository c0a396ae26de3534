/*
 * Turns snapped pointer positions into relative moves of the selection, with undo recording open
 * from start() to finish().
 */
#include "draggesture.h"

#include "core/tesview.h"
#include "sheet/statebase.h"

void DragGesture::start(const QPoint& reference)
{
    m_active = true;
    m_pending = true;
    m_reference = reference;
    m_sheet->startUndoRecording();
}

bool DragGesture::step(const QPoint& snapped, const QList<Node*>& nodes, const QList<NetPoint*>& points)
{
    if (!m_active)
        return false;
    const QPoint d = snapped - m_reference;
    // With a grid step of g, a first offset of (g, g) is held back, while (2g, g) passes and moves
    // the items by all of it.
    if (m_pending && d.manhattanLength() <= 2 * TesView::GRIDSPACE)
        return false;
    if (d.isNull())
        return false;
    m_pending = false;
    // The reference follows the pointer, so the next step adds only the new distance.
    m_reference = snapped;
    m_sheet->moveRelative(nodes, d);
    m_sheet->moveRelative(points, d);
    return true;
}

// Closes the step also when nothing moved: the history drops an empty step.
void DragGesture::finish()
{
    if (!m_active)
        return;
    m_active = false;
    m_pending = false;
    m_sheet->stopUndoRecording();
}

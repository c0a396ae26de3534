/*
 * Keeps three ordered lists and one shared set of pointers in step: an item is in the set exactly
 * while it is in its list. The set answers contains() without a walk through a list and guards
 * each method against adding or removing an item twice.
 */
#include "sheetselection.h"

#include "core/tesview.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/node/node.h"

namespace {

void showSelected(NetLine* line, bool on)
{
    line->setSelected(on);
    line->setZValue(on ? TesView::NETLINESELECTEDZ : TesView::NETLINEZ);
}

void showSelected(NetPoint* point, bool on)
{
    point->setSelected(on);
    point->setZValue(on ? TesView::NETPOINTSELECTEDZ : TesView::NETPOINTZ);
}

} // namespace

void SheetSelection::add(Node* node)
{
    if (contains(node))
        return;
    node->setSelected(true);
    m_nodes.append(node);
    m_index.insert(node);
}

void SheetSelection::add(NetLine* line)
{
    if (contains(line))
        return;
    showSelected(line, true);
    m_lines.append(line);
    m_index.insert(line);
}

void SheetSelection::add(NetPoint* point)
{
    if (contains(point))
        return;
    showSelected(point, true);
    m_points.append(point);
    m_index.insert(point);
}

void SheetSelection::remove(Node* node)
{
    // An item that was not selected ends here, with its look untouched and no list searched.
    if (!m_index.remove(node))
        return;
    node->setSelected(false);
    m_nodes.removeOne(node);
}

void SheetSelection::remove(NetLine* line)
{
    if (!m_index.remove(line))
        return;
    showSelected(line, false);
    m_lines.removeOne(line);
}

void SheetSelection::remove(NetPoint* point)
{
    if (!m_index.remove(point))
        return;
    showSelected(point, false);
    m_points.removeOne(point);
}

void SheetSelection::clearNodes()
{
    // The member list is already empty while the loop runs over its old content, so removeOne() is
    // not needed for each node.
    for (Node* node : std::exchange(m_nodes, {})) {
        node->setSelected(false);
        m_index.remove(node);
    }
}

void SheetSelection::clearLines()
{
    for (NetLine* line : std::exchange(m_lines, {})) {
        showSelected(line, false);
        m_index.remove(line);
    }
}

void SheetSelection::clearPoints()
{
    for (NetPoint* point : std::exchange(m_points, {})) {
        showSelected(point, false);
        m_index.remove(point);
    }
}

void SheetSelection::forget(Node* node)
{
    // Works with the pointer's value alone and calls nothing on the node.
    if (m_index.remove(node))
        m_nodes.removeOne(node);
}

void SheetSelection::forget(NetLine* line)
{
    if (m_index.remove(line))
        m_lines.removeOne(line);
}

void SheetSelection::forget(NetPoint* point)
{
    if (m_index.remove(point))
        m_points.removeOne(point);
}

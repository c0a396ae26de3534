/*
 * Passes an item's event to its parent, replacing the source with itself, so a parent sees its
 * direct child.
 */
#include "mapviewitem.h"

MapViewItem::MapViewItem(MapViewItem* parent) : m_parent(parent), m_flags(parent ? parent->m_flags : 0) {}

MapViewItem::MapViewItem(ManipulationFlags flags, MapViewItem* parent) : m_parent(parent), m_flags(flags) {}

void MapViewItem::event(int type, const QPoint& point, MapViewItem* /*source*/)
{
    if (m_parent && m_flags != 0)
        m_parent->event(type, point, this);
}

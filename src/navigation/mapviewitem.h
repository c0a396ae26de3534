#pragma once

#include <QPoint>

// The mouse protocol of the map's figures. An item with a parent and non-zero flags hands its
// events up to the parent, naming itself as the source; an item with flags 0 takes no part, though
// it can still be the item under the mouse.
class MapViewItem
{
public:
    using ManipulationFlags = int;
    enum EventType { Pressed = 0, Released = 1, Moved = 2, Entered = 3, Left = 4 };

    // Takes the parent's flags.
    explicit MapViewItem(MapViewItem* parent);
    MapViewItem(ManipulationFlags flags, MapViewItem* parent);
    virtual ~MapViewItem() = default;
    MapViewItem(const MapViewItem&) = delete;
    MapViewItem& operator=(const MapViewItem&) = delete;

    // point: canvas coordinates; null for Left when the mouse left the whole map.
    virtual void event(int type, const QPoint& point, MapViewItem* source);

    MapViewItem* parentItem() const { return m_parent; }
    ManipulationFlags manipulationFlags() const { return m_flags; }

private:
    MapViewItem* const m_parent;
    const ManipulationFlags m_flags;
};

#pragma once

#include <QGraphicsItem>

// What a canvas item is, as QGraphicsItem::type() tells it: the editor finds blocks, slots, net
// lines and net points under the pointer by kind (qgraphicsitem_cast), not by their z values.
namespace ItemType {
enum : int {
    NODEPIXMAP = QGraphicsItem::UserType + 1,
    SLOT = QGraphicsItem::UserType + 2,
    NETLINE = QGraphicsItem::UserType + 3,
    NETPOINT = QGraphicsItem::UserType + 4,
};
} // namespace ItemType

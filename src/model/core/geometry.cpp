/*
 * Rounds points and sizes to a grid, one coordinate at a time, and grows rectangles by their
 * inclusive edges.
 */
#include "geometry.h"

#include <algorithm>
#include <cassert>

namespace {

int snap(int c, int step, bool alwaysUp)
{
    const int r = c % step; // keeps the sign of c, as truncating division does
    if (r == 0)
        return c;
    // With step 10, 15 leaves 5 and goes to 20; -7 leaves -7 and goes to 0, or with alwaysUp to
    // 10.
    if (r >= step / 2 || alwaysUp)
        return c + step - r;
    return c - r;
}

} // namespace

QPoint getNearestGridPoint(const QPoint& p, int step, bool alwaysUp)
{
    assert(step >= 1);
    return QPoint(snap(p.x(), step, alwaysUp), snap(p.y(), step, alwaysUp));
}

QSize getSizeInGrid(const QSize& s, int step)
{
    const QPoint p = getNearestGridPoint(QPoint(s.width(), s.height()), step, false);
    return QSize(p.x(), p.y());
}

void expandRect(QRect* r, const QRect& other)
{
    if (r->isNull()) {
        *r = other;
        return;
    }
    r->setLeft(std::min(r->left(), other.left()));
    r->setTop(std::min(r->top(), other.top()));
    r->setRight(std::max(r->right(), other.right()));
    r->setBottom(std::max(r->bottom(), other.bottom()));
}

void expandRect(QRect* r, const QPoint& p)
{
    // Both corners are inclusive, so this rectangle is 1 by 1 and not null.
    expandRect(r, QRect(p, p));
}

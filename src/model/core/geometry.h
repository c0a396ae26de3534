#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Snaps each coordinate to a multiple of step (at least 1): the nearest one, half a step going up;
// with alwaysUp the next one up. Negative coordinates move towards zero (or one step further up).
QPoint getNearestGridPoint(const QPoint& p, int step, bool alwaysUp);
QSize getSizeInGrid(const QSize& s, int step);

// Grows r to cover other (a null r becomes other).
void expandRect(QRect* r, const QRect& other);
// Grows r to cover p (a null r becomes the single-point rectangle of p).
void expandRect(QRect* r, const QPoint& p);

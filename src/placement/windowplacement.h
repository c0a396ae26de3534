#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a top-level window goes on a screen whose free area is `available`, given the place of its
// frame's top-left corner and its inner size, as QWidget::move and QWidget::resize take them. The
// size shrinks to what the area holds with the frame around it, and the place moves so that the
// whole frame, its title bar first, lies in the area. A window that fits already keeps both.
// Returns the frame's top-left corner and the inner size.
QRect fitWindowGeometry(QPoint framePos, QSize size, const QMargins& frame, const QRect& available);

// The free area of the screen that holds `pos`, or of the primary screen when none does; empty when
// the platform has no screen at all.
QRect availableGeometryAt(QPoint pos);

// The window's frame around its inner area as far as it is known; none before a window manager
// has framed the window.
QMargins frameMargins(const QWidget& window);

/*
 * Computes where a framed window fits on a screen, without keeping any state. The fit is worked
 * out for the outer size, frame included, one axis at a time, while the size returned is the inner
 * one.
 */
#include "windowplacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The place along one axis: the whole extent inside [start, start + room); at start when it is
// wider than the room.
int fitAxis(int pos, int extent, int start, int room)
{
    // The outer max decides when both limits clash. In a room of 800 from 0, an extent of 300 at
    // 600 moves to 500; one of 900 gives -100 first and then 0.
    return std::max(start, std::min(pos, start + room - extent));
}

} // namespace

QRect fitWindowGeometry(QPoint framePos, QSize size, const QMargins& frame, const QRect& available)
{
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    // At least 1 x 1 remains even where the frame alone fills the area, so the size never becomes
    // empty or negative through the frame.
    const QSize inner = size.boundedTo(
        QSize(std::max(1, available.width() - frameWidth), std::max(1, available.height() - frameHeight)));
    const int x = fitAxis(framePos.x(), inner.width() + frameWidth, available.left(), available.width());
    const int y = fitAxis(framePos.y(), inner.height() + frameHeight, available.top(), available.height());
    return QRect(QPoint(x, y), inner);
}

QRect availableGeometryAt(QPoint pos)
{
    QScreen* screen = QGuiApplication::screenAt(pos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins frameMargins(const QWidget& window)
{
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    // QRect's right() and bottom() lie one pixel short of the true edge, but in both rectangles
    // alike, so the differences come out exact.
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
}

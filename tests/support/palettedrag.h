#pragma once

// A palette drag by hand: the toolkit's own drag loop needs a windowing system, so tests start the
// drag with the mouse and carry its events to the widgets themselves.
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QTest>
#include <QWidget>

namespace PaletteDrag {

// The widget at p (in top's coordinates) that takes the drop: the toolkit passes drops on to the
// nearest parent that accepts them.
inline QWidget* dropTargetAt(QWidget* top, QPoint p)
{
    QWidget* w = top->childAt(p);
    while (w && !w->acceptDrops())
        w = w->parentWidget();
    return w;
}

// Presses the button and leaves it to the left with the button held, as a person starts a drag;
// then lets go.
inline void pressAndLeave(QWidget* button)
{
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    QMouseEvent out(QEvent::MouseMove, QPointF(-40, button->height() / 2), button->mapToGlobal(QPointF(-40, 0)),
                    Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(button, &out);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-40, button->height() / 2));
}

} // namespace PaletteDrag

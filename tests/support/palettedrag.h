#pragma once

// A palette drag by hand: the toolkit's own drag loop needs a windowing system, so tests start the
// drag with the mouse and carry its events to the widgets themselves.
#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QMouseEvent>
#include <QPoint>
#include <QTest>
#include <QWidget>

#include <functional>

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

// Carries a started drag along the pointer's path through top, as the toolkit's drag loop would:
// enter, move and leave for each widget the path crosses, and a drop at the last point. Each point
// is asked for only when the pointer gets there, since a drop target can appear on the way (the
// first program's canvas). The widget that accepted the drop; null when none did.
inline QWidget* carry(QWidget* top, QDrag* drag, const QList<std::function<QPoint()>>& path)
{
    QWidget* target = nullptr;
    bool accepted = false;
    QPoint p;
    for (const auto& next : path) {
        p = next();
        QWidget* w = dropTargetAt(top, p);
        if (w != target) {
            if (target && accepted) {
                QDragLeaveEvent leave;
                QCoreApplication::sendEvent(target, &leave);
            }
            target = w;
            accepted = false;
            if (w) {
                QDragEnterEvent enter(w->mapFrom(top, p), Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
                QCoreApplication::sendEvent(w, &enter);
                accepted = enter.isAccepted();
            }
        }
        if (accepted) {
            QDragMoveEvent move(w->mapFrom(top, p), Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
            QCoreApplication::sendEvent(w, &move);
        }
        QCoreApplication::sendPostedEvents();
    }
    if (!target || !accepted)
        return nullptr;
    QDropEvent drop(target->mapFrom(top, p), Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted() ? target : nullptr;
}

} // namespace PaletteDrag

#pragma once

#include <QPoint>
#include <QSize>

class QWidget;

// The area that holds a program's block dialogs, as the model sees it.
class DialogHost
{
public:
    virtual ~DialogHost() = default;

    // The dialog's position in the area's contents; (-1, -1) when the area does not hold it.
    virtual QPoint childPos(QWidget* dialog) const = 0;
    // The dialog's size; -1 x -1 when the area does not hold it.
    virtual QSize childSize(QWidget* dialog) const = 0;
    // Moves and sizes a dialog inside the area's contents; a size beyond them is held to them.
    virtual void placeChild(QWidget* dialog, const QPoint& pos, const QSize& size) = 0;
    virtual void scrollToOrigin() = 0;
    virtual bool isEmpty() const = 0;
    virtual void closeAll() = 0;
};

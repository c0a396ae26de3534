#pragma once

#include "sheet/dialoghost.h"

#include <QList>
#include <QScrollArea>

class QFrame;

// The scrolling area below a program's editor in which its block dialogs float on a 20-pixel grid.
// It places, sizes and scrolls to the dialogs, scrolls to the widget that takes the focus or a key,
// and draws the ghost frame of a dialog being moved.
class DialogView : public QScrollArea, public DialogHost
{
    Q_OBJECT

public:
    static constexpr int CONTENTSIZE = 2000;

    explicit DialogView(QWidget* parent);
    ~DialogView() override;

    int gridSize() const;
    // The parent of every dialog; its coordinates are the area's contents coordinates.
    QWidget* contents() const { return widget(); }
    QFrame* ghost() const { return m_ghost; }

    // Places the dialog at the contents origin, scrolls to it and lists it.
    void add(QWidget* dialog);
    void remove(QWidget* dialog);
    QList<QWidget*> dialogs() const { return m_dialogs; }

    QPoint childPos(QWidget* dialog) const override;
    QSize childSize(QWidget* dialog) const override;
    void placeChild(QWidget* dialog, const QPoint& pos, const QSize& size) override;
    void scrollToOrigin() override;
    bool isEmpty() const override { return m_dialogs.isEmpty(); }
    void closeAll() override;

    // Centres the dialog when any part of it lies outside the visible area.
    void ensureVisible(QWidget* dialog);
    // Sizes the dialog to the grid point of (w, h), held inside the contents from where it stands;
    // the dialog's minimum size still holds, and moves it back in where it would reach past them.
    void resizeChild(QWidget* dialog, int w, int h, bool snapUp);
    // Sizes the dialog to the grid point of (w, h), at most the whole contents, and moves it back
    // inside them where it grew past their edge.
    void fitChild(QWidget* dialog, int w, int h, bool snapUp);
    // Moves a dialog that reaches past the contents back inside them, onto the grid.
    void holdInside(QWidget* dialog);
    // Shows the ghost frame for a move of the dialog pressed at press and now at (x, y), both in
    // the dialog's coordinates; the pointer is held inside the contents.
    void showGhostWindow(QWidget* dialog, int x, int y, int pressX, int pressY);
    // Puts the dialog where the ghost frame stands and hides the frame.
    void move(QWidget* dialog);

    // Where a dialog of the given size may stand: pos pushed back inside the contents, never before
    // their origin.
    static QPoint clampToContents(QPoint pos, QSize size);
    // The grid point nearest pos at which a dialog of the given size stands wholly inside the
    // contents; the contents' origin for a dialog larger than they are.
    static QPoint gridPointInside(QPoint pos, QSize size, int grid);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void shapeGhost(QSize size);
    // The object when it is a widget the contents hold, a dialog or a part of one; null otherwise.
    QWidget* inArea(QObject* object) const;
    // The widget the contents hold that the event brings a key to; null for any other event.
    QWidget* keyTaker(QObject* watched, QEvent* event) const;
    // The dialog that the widget, somewhere in the contents, belongs to.
    QWidget* dialogOf(QWidget* widget) const;
    bool inSight(QWidget* widget) const;
    void bringIntoView(QWidget* taker);

    QFrame* m_ghost;
    QList<QWidget*> m_dialogs;
};

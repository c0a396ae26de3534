#include "dialogview.h"

#include "nodedialog.h"

#include "core/crossthreadpost.h"
#include "core/geometry.h"
#include "core/tesview.h"

#include <QApplication>
#include <QBitmap>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

const QColor background(200, 200, 200);

// Shift, Ctrl and the like type nothing themselves: held for a shortcut such as Ctrl+S, they leave
// the area where the person scrolled it.
bool onlyModifies(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

bool byKeysOrProgram(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason
        || reason == Qt::OtherFocusReason;
}

} // namespace

DialogView::DialogView(QWidget* parent) : QScrollArea(parent)
{
    // The dialogs' widgets take the focus, and the area scrolls to the one that has it; the area
    // itself would be a stop on the way to them that shows no focus.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* area = new QWidget;
    area->setFixedSize(CONTENTSIZE, CONTENTSIZE);
    area->setAutoFillBackground(true);
    QPalette palette = area->palette();
    palette.setColor(QPalette::Window, background);
    area->setPalette(palette);
    setWidget(area);
    viewport()->setMaximumSize(CONTENTSIZE, CONTENTSIZE);
    viewport()->setAutoFillBackground(true);
    viewport()->setPalette(palette);

    m_ghost = new QFrame(area);
    m_ghost->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_ghost->setLineWidth(4);
    m_ghost->move(0, 0);
    m_ghost->hide();
    // The toolkit scrolls to a widget only when Tab moves the focus within the area; from the
    // canvas or the palette it would land on a dialog's widget out of sight.
    TesView::installApplicationEventFilter(this);
}

// The dialogs are children of the contents and go with it; they must not report back to a view
// that is being taken apart.
DialogView::~DialogView()
{
    qApp->removeEventFilter(this);
    m_dialogs.clear();
}

int DialogView::gridSize() const
{
    return TesView::dialogGrid;
}

void DialogView::add(QWidget* dialog)
{
    dialog->move(0, 0);
    ensureVisible(dialog);
    m_dialogs.append(dialog);
}

void DialogView::remove(QWidget* dialog)
{
    m_dialogs.removeOne(dialog);
}

QPoint DialogView::childPos(QWidget* dialog) const
{
    return m_dialogs.contains(dialog) ? dialog->pos() : QPoint(-1, -1);
}

QSize DialogView::childSize(QWidget* dialog) const
{
    return m_dialogs.contains(dialog) ? dialog->size() : QSize(-1, -1);
}

// A size from a file is held to the contents: a larger dialog would hang over their edges with its
// close box and grip out of reach, and its widgets, painted at their full extent, could take
// gigabytes. Every size a person can drag inside the contents comes back as it was.
void DialogView::placeChild(QWidget* dialog, const QPoint& pos, const QSize& stored)
{
    const QSize size = stored.boundedTo(QSize(CONTENTSIZE, CONTENTSIZE));
    if (auto* blockDialog = qobject_cast<NodeDialog*>(dialog); blockDialog && size.isValid())
        blockDialog->restoreSize(size);
    else if (size.isValid())
        dialog->resize(size);
    dialog->move(clampToContents(pos, dialog->size()));
}

void DialogView::scrollToOrigin()
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
}

void DialogView::closeAll()
{
    const QList<QWidget*> open = m_dialogs;
    for (QWidget* dialog : open)
        dialog->close();
}

void DialogView::ensureVisible(QWidget* dialog)
{
    const QRect visible(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                        viewport()->height());
    const QRect r = dialog->geometry();
    if (r.x() >= visible.x() && r.x() + r.width() <= visible.x() + visible.width() && r.y() >= visible.y()
        && r.y() + r.height() <= visible.y() + visible.height())
        return;
    const QPoint centre(r.x() + r.width() / 2, r.y() + r.height() / 2);
    horizontalScrollBar()->setValue(centre.x() - visible.width() / 2);
    verticalScrollBar()->setValue(centre.y() - visible.height() / 2);
}

// Held to the contents from where the dialog stands, the bound a size from a file is held to: a
// larger dialog would reach past the area's edge with its close box and grip, and the saved size
// would not be the one that loads.
void DialogView::resizeChild(QWidget* dialog, int w, int h, bool snapUp)
{
    const QPoint size = getNearestGridPoint(QPoint(w, h), gridSize(), snapUp);
    const QPoint room = QPoint(CONTENTSIZE, CONTENTSIZE) - dialog->pos();
    dialog->resize(std::min(size.x(), room.x()), std::min(size.y(), room.y()));
    holdInside(dialog);
}

// A page or panel needs its size whole: held to the room left where the dialog stands, it would be
// squeezed into the dialog at the area's edge, its texts cut.
void DialogView::fitChild(QWidget* dialog, int w, int h, bool snapUp)
{
    const QPoint size = getNearestGridPoint(QPoint(w, h), gridSize(), snapUp);
    dialog->resize(std::min(size.x(), CONTENTSIZE), std::min(size.y(), CONTENTSIZE));
    holdInside(dialog);
}

void DialogView::holdInside(QWidget* dialog)
{
    if (clampToContents(dialog->pos(), dialog->size()) != dialog->pos())
        dialog->move(gridPointInside(dialog->pos(), dialog->size(), gridSize()));
}

// A dialog larger than the contents stands at their origin: its title bar and close box stay in
// reach, and only its far side reaches past them.
QPoint DialogView::clampToContents(QPoint pos, QSize size)
{
    auto clamp = [](int v, int extent) { return std::clamp(v, 0, std::max(CONTENTSIZE - extent, 0)); };
    return QPoint(clamp(pos.x(), size.width()), clamp(pos.y(), size.height()));
}

// A dialog whose size is no multiple of the grid cannot touch the far edge on the grid: the nearest
// grid point there would stand it past the edge, so it stops at the grid point before.
QPoint DialogView::gridPointInside(QPoint pos, QSize size, int grid)
{
    const QPoint nearest = getNearestGridPoint(clampToContents(pos, size), grid, false);
    auto inside = [grid](int v, int extent) {
        const int last = std::max(CONTENTSIZE - extent, 0) / grid * grid;
        return std::min(v, last);
    };
    return QPoint(inside(nearest.x(), size.width()), inside(nearest.y(), size.height()));
}

// A widget that takes the focus by keys or from the program scrolls into view, with its whole
// dialog where that fits: the person sees what the control belongs to. One taken by the mouse lies
// under the pointer already, and a scroll would pull it away from a drag; one that gets the focus
// back with the window keeps the view the person left.
//
// A key typed into a control out of sight brings it into view before the control acts on it, as a
// text editor scrolls to its cursor: the scroll bars and the wheel move the area away from the
// focus, and Return then changed a block unseen. Only the control the key lands on counts, not the
// dialog it passes a key up to. The Menu key asks the window for the control's menu before the key
// itself arrives, and the menu opens where the control shows: the control comes into view first.
//
// Presses of the mouse are the toolkit's: it gives a block dialog the focus on a click on a part
// of it that takes none itself.
bool DialogView::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* widget = inArea(watched);
    if (widget && event->type() == QEvent::FocusIn && byKeysOrProgram(static_cast<QFocusEvent*>(event)->reason()))
        bringIntoView(widget);
    else if (QWidget* taker = keyTaker(watched, event); taker && !inSight(taker))
        bringIntoView(taker);
    return QScrollArea::eventFilter(watched, event);
}

QWidget* DialogView::inArea(QObject* object) const
{
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget != contents() && contents()->isAncestorOf(widget) ? widget : nullptr;
}

QWidget* DialogView::keyTaker(QObject* watched, QEvent* event) const
{
    if (event->type() == QEvent::KeyPress && !onlyModifies(static_cast<QKeyEvent*>(event)->key())) {
        QWidget* widget = inArea(watched);
        return widget && widget->hasFocus() ? widget : nullptr;
    }
    if (event->type() == QEvent::ContextMenu && watched->isWindowType()
        && static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
        return inArea(QApplication::focusWidget());
    return nullptr;
}

QWidget* DialogView::dialogOf(QWidget* widget) const
{
    while (widget->parentWidget() != contents())
        widget = widget->parentWidget();
    return widget;
}

// Whole in the viewport, or filling it where the widget is larger.
bool DialogView::inSight(QWidget* widget) const
{
    const QRect at(widget->mapTo(viewport(), QPoint(0, 0)), widget->size());
    return at.intersected(viewport()->rect()).size() == at.size().boundedTo(viewport()->size());
}

// A dialog larger than the viewport is not centred: each control would pull it back and forth.
void DialogView::bringIntoView(QWidget* taker)
{
    QWidget* dialog = dialogOf(taker);
    if (dialog->width() <= viewport()->width() && dialog->height() <= viewport()->height())
        ensureVisible(dialog);
    ensureWidgetVisible(taker);
}

void DialogView::showGhostWindow(QWidget* dialog, int x, int y, int pressX, int pressY)
{
    const QSize size = dialog->size();
    if (m_ghost->size() != size)
        shapeGhost(size);
    const QPoint press(pressX, pressY);
    const QPoint wanted = dialog->pos() + QPoint(x, y) - press;
    const QPoint allowed = clampToContents(wanted, size);
    // At a border the pointer stays where the frame stopped and keeps its hold on the dialog.
    if (allowed != wanted)
        QCursor::setPos(contents()->mapToGlobal(allowed + press));
    m_ghost->move(gridPointInside(allowed, size, gridSize()));
    if (m_ghost->isHidden()) {
        m_ghost->show();
        m_ghost->raise();
    }
}

// Only the frame's border shows, so the dialogs beneath stay visible through it.
void DialogView::shapeGhost(QSize size)
{
    m_ghost->resize(size);
    const int line = m_ghost->lineWidth();
    const QRect outer(QPoint(0, 0), size);
    m_ghost->setMask(QRegion(outer).subtracted(QRegion(outer.adjusted(line, line, -line, -line))));
}

void DialogView::move(QWidget* dialog)
{
    dialog->move(m_ghost->pos());
    m_ghost->hide();
}

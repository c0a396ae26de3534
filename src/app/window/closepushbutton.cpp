/*
 * Shows one of three pictures as the button's icon, following the pointer through enter, press,
 * release and leave. The mouse handlers replace those of QPushButton without calling them, so a
 * mouse click exists only because the release handler emits clicked itself.
 */
#include "closepushbutton.h"

#include "core/pictures.h"
#include "focusframe.h"

#include <QMouseEvent>
#include <QPainter>

ClosePushButton::ClosePushButton(QWidget* parent)
    : QPushButton(parent),
      m_normal(picture(QStringLiteral("close.png"))),
      m_mouseOver(picture(QStringLiteral("closemouseover.png"))),
      m_pressed(picture(QStringLiteral("closeclick.png")))
{
    setFlat(true);
    setIcon(m_normal);
    setIconSize(m_normal.size());
    setToolTip(tr("Close"));
}

void ClosePushButton::mousePressEvent(QMouseEvent*)
{
    setIcon(m_pressed);
}

void ClosePushButton::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint p = e->position().toPoint();
    // The outermost pixels count as outside: at a width of 20, x from 1 to 18 clicks. After a
    // release outside, the pressed picture stays until the pointer enters or leaves.
    if (p.x() > 0 && p.y() > 0 && p.x() < width() - 1 && p.y() < height() - 1) {
        setIcon(m_mouseOver);
        emit clicked();
    }
}

void ClosePushButton::enterEvent(QEnterEvent*)
{
    setIcon(m_mouseOver);
}

void ClosePushButton::leaveEvent(QEvent*)
{
    setIcon(m_normal);
}

// A flat button draws no frame, and with it the style leaves out the focus.
void ClosePushButton::paintEvent(QPaintEvent* e)
{
    QPushButton::paintEvent(e);
    QPainter painter(this);
    FocusFrame::paint(painter, *this, rect().adjusted(1, 1, -1, -1));
}

#include "closepushbutton.h"

#include "core/pictures.h"

#include <QMouseEvent>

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

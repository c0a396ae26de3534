/*
 * Draws squares sent to it at block positions, directly during its own paint event and otherwise
 * by asking for a repaint of the square.
 */
#include "shownextpiece.h"

#include "drawtetrixbutton.h"

#include <QPainter>
#include <QResizeEvent>

ShowNextPiece::ShowNextPiece(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

void ShowNextPiece::drawNextSquare(int x, int y, QColor* colour)
{
    if (m_xOffset == -1)
        return;
    const QRect r(m_xOffset + x * m_blockWidth, m_yOffset + y * m_blockHeight, m_blockWidth, m_blockHeight);
    if (m_paintPainter)
        drawTetrixButton(m_paintPainter, r.x(), r.y(), r.width(), r.height(), colour, this);
    else
        QWidget::update(r);
}

void ShowNextPiece::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter painter(this);
    m_paintPainter = &painter;
    emit update();
    m_paintPainter = nullptr;
}

void ShowNextPiece::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // The margin is one block: a box of 78 by 94 pixels gives 75 / 5 = 15 and 91 / 6 = 15.
    m_blockWidth = m_xOffset = (e->size().width() - 3) / 5;
    m_blockHeight = m_yOffset = (e->size().height() - 3) / 6;
}

/*
 * Keeps a ready-drawn label for a slot's value and places it beside the slot. update() compares
 * the current value with the last one drawn and calls drawPixmap() only when they differ.
 * drawPixmap() renders the text, resizes the item and ends in move(), since the position depends
 * on the label's size. paint() then just copies the finished picture.
 */
#include "datatip.h"

#include "core/tesview.h"
#include "nodes/slots/slot.h"
#include "nodes/slots/valueslot.h"
#include "nodes/slots/vectorslot.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QTransform>

Datatip::Datatip(QGraphicsScene* canvas, Slot* slot) : m_slot(slot), m_kind(slot->getDescriptor().kind)
{
    setZValue(TesView::DATATIPZ);
    setPen(Qt::NoPen);
    QGraphicsRectItem::hide();
    if (canvas)
        canvas->addItem(this);
}

QString Datatip::formatValue(float v)
{
    return QString::asprintf("%.2f", double(v)).remove(QStringLiteral(".00"));
}

QString Datatip::formatVector(const Vector& v)
{
    return QString::asprintf("(%.2f , %.2f)", double(v.getX()), double(v.getY())).remove(QStringLiteral(".00"));
}

void Datatip::show()
{
    // Must come before update(), which returns at once for an invisible tip; a value that changed
    // while the tip was hidden is picked up here.
    QGraphicsRectItem::show();
    update();
}

void Datatip::update()
{
    if (!isVisible())
        return;
    switch (m_kind) {
    case NetDock_t::VALUESLOT: {
        const float v = m_slot->toValueSlot()->getFloat();
        // NaN is unequal even to itself, so it is redrawn at each update. The null picture test
        // forces the first drawing when the value equals the initial 0.
        if (v != m_lastValue || v != v || m_picture.isNull()) {
            m_lastValue = v;
            drawPixmap(formatValue(v));
        }
        break;
    }
    case NetDock_t::VECTORSLOT: {
        const Vector v = m_slot->toVectorSlot()->getVector();
        if (v != m_lastVector || m_picture.isNull()) {
            m_lastVector = v;
            drawPixmap(formatVector(v));
        }
        break;
    }
    case NetDock_t::IMAGESLOT:
        if (!m_imageDrawn || m_picture.isNull()) {
            drawPixmap(QCoreApplication::translate("Datatip", "IMG"));
            m_imageDrawn = true;
        }
        break;
    default:
        break;
    }
}

void Datatip::drawPixmap(const QString& text)
{
    m_text = text;
    // Drawn on an oversized scratch pixmap and cut to size afterwards. A text 30 pixels wide gives
    // a box of 36 x 11, with 3 pixels free on either side.
    QPixmap canvas(200, 200);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setFont(QFont(TesView::FONTFAMILY, 7));
    const int tw = p.boundingRect(QRect(0, 0, 200, 9), Qt::AlignCenter, text).width();
    const QRect box(0, 0, tw + 6, 11);
    p.fillRect(box, TesView::DatatipBackgroundColor);
    // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's width and
    // height, so the rectangle is shrunk to stay inside the box.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.drawText(QRect(3, 1, tw, 10), Qt::AlignCenter, text);
    p.end();
    m_picture = canvas.copy(box);

    const unsigned side = m_slot->getDescriptor().side;
    // Labels above or below a node are turned to read upwards, which swaps the sides: 36 x 11
    // becomes 11 x 36.
    if (side == SlotPosition_t::TOP || side == SlotPosition_t::BOTTOM)
        m_picture = m_picture.transformed(QTransform().rotate(-90));
    setRect(0, 0, m_picture.width(), m_picture.height());
    move(m_anchor);
    QGraphicsRectItem::update();
}

void Datatip::move(const QPoint& anchor)
{
    m_anchor = anchor;
    const int w = m_picture.width(), h = m_picture.height();
    const int H = int(m_slot->rect().height());
    QPoint corner;
    // For a left slot, anchor (50, 100) and a 20 x 11 label give the corner (28, 95). For a top
    // slot 11 high, anchor y 100 and a label 36 high give y 73.
    switch (m_slot->getDescriptor().side) {
    case SlotPosition_t::LEFT:
        corner = QPoint(anchor.x() - w - 2, anchor.y() - h / 2);
        break;
    case SlotPosition_t::RIGHT:
        corner = QPoint(anchor.x() + 2, anchor.y() - h / 2);
        break;
    case SlotPosition_t::TOP:
        corner = QPoint(anchor.x(), anchor.y() + H - h - 2);
        break;
    default:
        corner = QPoint(anchor.x(), anchor.y() - H + 2);
        break;
    }
    setPos(corner);
}

void Datatip::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (!m_picture.isNull())
        painter->drawPixmap(0, 0, m_picture);
}

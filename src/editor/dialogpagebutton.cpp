#include "dialogpagebutton.h"

#include "focusframe.h"

#include <QPainter>

namespace {

const QColor faceColour(192, 192, 192);
const QColor digitColour(128, 128, 128);
const QColor currentFaceColour(0, 255, 0);

// The ring around the face that holds the focus sign.
constexpr int RING = 1;

} // namespace

DialogPageButton::DialogPageButton(QWidget* dialog, int place) : QAbstractButton(dialog)
{
    setText(QString::number(place + 1));
    setAccessibleName(tr("Page %1").arg(place + 1));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DialogPageButton::setCurrent(bool on)
{
    if (m_current == on)
        return;
    m_current = on;
    update();
}

void DialogPageButton::placeFace(const QRect& face)
{
    setGeometry(face.adjusted(-RING, -RING, RING, RING));
}

void DialogPageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect face = rect().adjusted(RING, RING, -RING, -RING);
    painter.fillRect(face, m_current ? currentFaceColour : faceColour);
    painter.setPen(m_current ? Qt::black : digitColour);
    painter.drawText(face, Qt::AlignCenter, text());
    // The style's frame alone is hard to see around a face ten pixels high: the ring takes the
    // highlight colour as well, as the canvas's edge does.
    if (hasFocus()) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    FocusFrame::paint(painter, *this, rect());
}

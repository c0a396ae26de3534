#include "dialogclosebox.h"

#include "focusframe.h"

#include <QPainter>

namespace {

// The ring around the cross that holds the focus sign.
constexpr int RING = 1;

} // namespace

DialogCloseBox::DialogCloseBox(QWidget* dialog) : QAbstractButton(dialog)
{
    setAccessibleName(tr("Close"));
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DialogCloseBox::placeFace(const QRect& face)
{
    setGeometry(face.adjusted(-RING, -RING, RING, RING));
}

// Three lines each way, a thick cross that stays clear on the coloured bar. The style's focus
// rectangle is a faint line in the highlight colour, which the bar's own blue swallows: with the
// focus the box also lights up, as a button under the mouse does.
void DialogCloseBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (hasFocus())
        painter.fillRect(rect(), QColor(255, 255, 255, 110));
    const QRect r = rect().adjusted(RING, RING, -RING, -RING);
    const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    painter.setPen(Qt::white);
    painter.drawLine(l + 2, b - 3, rt - 2, t + 1);
    painter.drawLine(l + 2, b - 2, rt - 1, t + 1);
    painter.drawLine(l + 3, b - 2, rt - 1, t + 2);
    painter.drawLine(l + 3, t + 2, rt - 1, b - 2);
    painter.drawLine(l + 2, t + 2, rt - 1, b - 1);
    painter.drawLine(l + 2, t + 3, rt - 2, b - 1);
    FocusFrame::paint(painter, *this, rect());
}

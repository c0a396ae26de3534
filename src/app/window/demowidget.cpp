/*
 * Draws the keys and mouse buttons that a KeyFilter reports as held, as a row of equal cells. The
 * widget stores no input state: cellCount, mousePicture and paintEvent each ask the filter anew,
 * so refresh has to be called after the filter's state changes. The key pictures are made once in
 * the constructor, while the mouse cell is drawn at each paint because its content varies.
 */
#include "demowidget.h"

#include "keyfilter.h"

#include "core/pictures.h"
#include "core/tesview.h"

#include <QPainter>

DemoWidget::DemoWidget(KeyFilter* filter)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput),
      m_filter(filter)
{
    setObjectName(QStringLiteral("demo"));
    // Shown under the user's hands: it must not take the focus or the clicks.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // With a cell 30 high the buttons take the upper 20 pixels, and the rest stands for the body
    // of the mouse.
    m_buttonHeight = m_cell.height() - 10;
    m_shift = picture(QStringLiteral("shiftkey.png"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    resize(0, 0);
    m_ctrl = keyPicture(tr("Ctrl"));
    m_del = keyPicture(tr("Del"));
    m_esc = keyPicture(tr("Esc"));
}

QPixmap DemoWidget::keyPicture(const QString& text) const
{
    QPixmap pixmap(m_cell);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.drawRect(0, 0, m_cell.width() - 1, m_cell.height() - 1);
    painter.setFont(QFont(TesView::FONTFAMILY, 9));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

QPixmap DemoWidget::mousePicture() const
{
    QPixmap pixmap(m_cell);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.drawRect(0, 0, m_cell.width() - 1, m_cell.height() - 1);
    const int third = m_cell.width() / 3;
    auto button = [&](int x, bool held, bool doubleClicked) {
        const QRect area(x, 0, third, m_buttonHeight);
        // Held wins over double-clicked, so a button that is both shows black.
        if (held)
            painter.fillRect(area, Qt::black);
        else if (doubleClicked)
            painter.fillRect(area, Qt::red);
        painter.drawRect(area.adjusted(0, 0, -1, -1));
    };
    // The buttons start at x = 0, 10 and 20. The middle one is drawn but never marked.
    button(0, m_filter->isLeftClick(), m_filter->isLeftDoubleClick());
    button(third, false, false);
    button(2 * third, m_filter->isRightClick(), m_filter->isRightDoubleClick());
    return pixmap;
}

int DemoWidget::cellCount() const
{
    // Each flag counts as 0 or 1. The terms must match the draw calls in paintEvent, or the row is
    // cut off or ends in an empty cell.
    return int(m_filter->isMouseClickEvent()) + int(m_filter->isShiftKeyPressed())
        + int(m_filter->isControlKeyPressed()) + int(m_filter->isDelKeyPressed()) + int(m_filter->isEscKeyPressed());
}

void DemoWidget::refresh()
{
    resize(m_cell.width() * cellCount(), m_cell.height());
    // Needed besides the resize: when Ctrl gives way to Del the width stays 30, and the resize
    // alone would repaint nothing.
    update();
}

void DemoWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    int x = 0;
    // Advances x only for a cell that is shown, so the cells close up without gaps.
    auto draw = [&](bool shown, const QPixmap& pixmap) {
        if (!shown)
            return;
        painter.drawPixmap(x, 0, pixmap);
        x += m_cell.width();
    };
    draw(m_filter->isMouseClickEvent(), mousePicture());
    draw(m_filter->isShiftKeyPressed(), m_shift);
    draw(m_filter->isControlKeyPressed(), m_ctrl);
    draw(m_filter->isDelKeyPressed(), m_del);
    draw(m_filter->isEscKeyPressed(), m_esc);
}

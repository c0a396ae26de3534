/*
 * Paints a title over a picture stretched to the bar, or over the palette's window colour when the
 * picture is null.
 */
#include "optionscontentcaption.h"

#include "core/pictures.h"
#include "core/tesview.h"

#include <QPainter>

OptionsContentCaption::OptionsContentCaption(QWidget* parent)
    : QWidget(parent), m_background(picture(QStringLiteral("optionscontentcaption.png")))
{
    setObjectName(QStringLiteral("optionscontentcaption"));
    // Qt no longer erases the background before painting, so paintEvent has to fill the whole
    // rectangle itself before it draws the text.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedHeight(20);
}

void OptionsContentCaption::setCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

void OptionsContentCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), palette().window());
    else
        painter.drawPixmap(rect(), m_background);
    QFont font(TesView::FONTFAMILY, 9);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(rect().translated(10, 0), Qt::AlignLeft | Qt::AlignVCenter, m_caption);
}

/*
 * Draws a number over a deep copy of a named picture, leaving the source pixmap unchanged.
 */
#include "numberedpicture.h"

#include "core/pictures.h"
#include "core/tesview.h"

#include <QPainter>

QPixmap numberedPicture(const QString& baseName, unsigned number, Qt::Alignment alignment, int pointSize)
{
    QPixmap result = picture(baseName).copy();
    // A null pixmap cannot be painted on.
    if (result.isNull())
        return result;
    QPainter painter(&result);
    painter.setFont(QFont(TesView::FONTFAMILY, pointSize));
    painter.drawText(result.rect(), int(alignment), QString::number(number));
    return result;
}

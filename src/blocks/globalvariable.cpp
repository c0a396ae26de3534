/*
 * Keeps the number of the chosen table entry together with an icon that shows it, and moves the
 * number to and from the parameter map. Construction, loading and the dialog all go through
 * setCurrent(), which checks the range and redraws, so number and icon change together.
 */
#include "globalvariable.h"

#include "core/globalvalues.h"
#include "core/pictures.h"
#include "core/tesview.h"

#include <QPainter>

namespace {

const QString currentKey = QStringLiteral("current");

} // namespace

GlobalVariable::GlobalVariable(State* program, QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d,
                               const QString& pictureName)
    : StateNode(program, canvas, id, d), m_pixmap(picture(pictureName))
{
    // The entry is 0 already; the call is needed to draw the icon.
    setCurrent(0);
}

void GlobalVariable::setCurrent(unsigned entry)
{
    if (entry >= GlobalValues::COUNT)
        return;
    m_current = entry;
    // Starts from the unnumbered picture, or the new number would be drawn over the old one.
    m_currentPixmap = m_pixmap;
    if (!m_currentPixmap.isNull()) {
        QPainter painter(&m_currentPixmap);
        painter.setFont(QFont(TesView::FONTFAMILY, 10, QFont::Bold));
        painter.drawText(m_currentPixmap.rect(), Qt::AlignHCenter | Qt::AlignBottom, QString::number(entry));
    }
    setPixmap(m_currentPixmap);
}

// A text that is no entry number keeps the entry as it is.
void GlobalVariable::setParams(QMap<QString, QString> params)
{
    bool ok = false;
    const unsigned entry = params.value(currentKey).toUInt(&ok, 10);
    if (ok)
        setCurrent(entry);
}

QMap<QString, QString> GlobalVariable::saveParams()
{
    return {{currentKey, QString::number(current(), 10)}};
}

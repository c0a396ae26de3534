#include "statustext.h"

#include "plaintext.h"

StatusText::StatusText(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("statusText"));
    setTextFormat(Qt::PlainText);
    // The bar gives the text the room it has; a long text is shortened, never widening the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void StatusText::setStatus(const QString& text)
{
    m_status = PlainText::oneLine(text);
    showFitting();
}

void StatusText::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    showFitting();
}

void StatusText::showFitting()
{
    setText(fontMetrics().elidedText(m_status, Qt::ElideMiddle, contentsRect().width()));
}

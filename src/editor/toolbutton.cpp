#include "toolbutton.h"

#include "core/tesview.h"

#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

ToolButton::DragRunner& dragRunner()
{
    static ToolButton::DragRunner runner;
    return runner;
}

// The sub-type's picture inside a one-pixel black frame; a type without a picture gets the bare
// frame.
QIcon framedIcon(const QPixmap& icon)
{
    QPixmap framed(icon.width() + 2, icon.height() + 2);
    framed.fill(Qt::white);
    QPainter painter(&framed);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, framed.width() - 1, framed.height() - 1);
    painter.drawPixmap(1, 1, icon);
    return QIcon(framed);
}

} // namespace

const QString ToolButton::MIMETYPE = QStringLiteral("xtype/mytype");

ToolButton::ToolButton(QWidget* parent, const NodeDescriptor& d) : QToolButton(parent), m_descriptor(d)
{
    setFont(QFont(TesView::FONTFAMILY, 8));
    setAutoFillBackground(true);
    setBackground(Qt::white);
    setText(d.getSubName());
    const QPixmap icon = d.getSubIcon();
    setIcon(framedIcon(icon));
    setIconSize(icon.isNull() ? QSize(2, 2) : icon.size() + QSize(2, 2));
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ToolButton::setDragRunner(DragRunner runner)
{
    dragRunner() = std::move(runner);
}

void ToolButton::setBackground(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Button, colour);
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void ToolButton::enterEvent(QEnterEvent* e)
{
    setBackground(QColor(216, 220, 225));
    TesView::currentHelpTopic = m_descriptor.getHelp();
    QToolButton::enterEvent(e);
}

void ToolButton::leaveEvent(QEvent* e)
{
    setBackground(Qt::white);
    QToolButton::leaveEvent(e);
}

// Only the label: a palette entry never shows a frame or bevel.
void ToolButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.state &= ~(QStyle::State_Raised | QStyle::State_Sunken | QStyle::State_MouseOver);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
}

// Moving inside the pressed button does nothing, not even the toolkit's own handling.
void ToolButton::mouseMoveEvent(QMouseEvent* e)
{
    if (e->buttons() == Qt::NoButton)
        return;
    if (rect().contains(e->position().toPoint()))
        return;
    startDrag();
}

void ToolButton::startDrag()
{
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(MIMETYPE, payload());
    drag->setMimeData(data);
    if (dragRunner())
        dragRunner()(drag);
    else
        drag->exec(Qt::CopyAction);
    drag->deleteLater();
    // The drag took the release: the button must not stay pressed.
    setDown(false);
}

#include "toolbutton.h"

#include "focusframe.h"
#include "menutext.h"
#include "nametip.h"

#include "core/pictures.h"
#include "core/tesview.h"

#include <QDrag>
#include <QHelpEvent>
#include <QIconEngine>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolTip>

#include <algorithm>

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

// The framed picture, loaded and framed when it is first drawn: most palette pages are never
// opened, and loading every picture made up much of the start-up. Until then the icon is not
// null, so the button measures as it will look.
class FramedPictureEngine : public QIconEngine
{
public:
    explicit FramedPictureEngine(const QString& name) : m_name(name) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new FramedPictureEngine(*this); }
    QString key() const override { return QStringLiteral("FramedPictureEngine"); }

private:
    const QIcon& icon()
    {
        if (m_icon.isNull())
            m_icon = framedIcon(picture(m_name));
        return m_icon;
    }

    QString m_name;
    QIcon m_icon;
};

} // namespace

const QString ToolButton::MIMETYPE = QStringLiteral("xtype/mytype");

ToolButton::ToolButton(QWidget* parent, const NodeDescriptor& d) : QToolButton(parent)
{
    setFont(QFont(TesView::FONTFAMILY, 8));
    setAutoFillBackground(true);
    setBackground(Qt::white);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setDescriptor(d);
}

void ToolButton::setDescriptor(const NodeDescriptor& d)
{
    m_descriptor = d;
    setName(d.getSubName());
    const QString pictureName = d.getSubIconFile(d.getSubType());
    const QSize size = pictureSize(pictureName);
    setIcon(QIcon(new FramedPictureEngine(pictureName)));
    setIconSize(size.isEmpty() ? QSize(2, 2) : size + QSize(2, 2));
}

void ToolButton::setName(const QString& name)
{
    m_name = name;
    setText(MenuText::literal(name));
}

void ToolButton::setWidthLimit(int width)
{
    m_widthLimit = width;
    updateGeometry();
}

QSize ToolButton::sizeHint() const
{
    QSize hint = QToolButton::sizeHint();
    if (m_widthLimit > 0)
        hint.setWidth(std::min(hint.width(), m_widthLimit));
    return hint;
}

// The style draws the text beside the picture and four pixels from it.
QString ToolButton::shownName() const
{
    const int room = width() - iconSize().width() - 4;
    return fontMetrics().elidedText(m_name, Qt::ElideRight, std::max(room, 0));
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

// Only the label: a palette entry never shows a frame or bevel, but it shows the focus.
void ToolButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = MenuText::literal(shownName());
    option.state &= ~(QStyle::State_Raised | QStyle::State_Sunken | QStyle::State_MouseOver);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
    FocusFrame::paint(painter, *this, rect().adjusted(1, 1, -1, -1));
}

bool ToolButton::event(QEvent* e)
{
    if (e->type() != QEvent::ToolTip)
        return QToolButton::event(e);
    if (shownName() != m_name)
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), NameTip::text(m_name), this, rect());
    else
        QToolTip::hideText();
    return true;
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
    // Under X (Qt 6.4) a drag is still there when exec returns, one cancelled from a nested event
    // loop (the idle close) too, and goes here. The toolkit says it cleans up after a drag without
    // saying when, so a version that deletes it first is met as well: only a drag that is still
    // there is deleted here.
    const QPointer<QDrag> drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(MIMETYPE, payload());
    drag->setMimeData(data);
    if (dragRunner())
        dragRunner()(drag);
    else
        drag->exec(Qt::CopyAction);
    if (drag)
        drag->deleteLater();
    // The drag took the release: the button must not stay pressed.
    setDown(false);
}

#include "nodedialog.h"

#include "customwidget.h"
#include "dialogclosebox.h"
#include "dialogpagebutton.h"
#include "dialogview.h"
#include "focussign.h"
#include "nametip.h"
#include "plaintext.h"
#include "scalewidget.h"
#include "settingswidget.h"

#include "core/customevents.h"
#include "core/geometry.h"
#include "core/tesview.h"
#include "nodes/statenode.h"
#include "sheet/state.h"
#include "sheet/stateviewinterface.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QColor titleColour(42, 102, 201);
const QColor selectedColour(255, 0, 0);

QFont frameFont(int points)
{
    QFont font(QStringLiteral("tahoma"));
    font.setPointSize(points);
    return font;
}

} // namespace

NodeDialog::NodeDialog(DialogView* view, StateNode* node, QList<int> pages)
    : QWidget(view->contents()), m_node(node), m_dialogView(view), m_attentionTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("NodeDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    hide();
    if (pages.isEmpty())
        pages = {0, 1, 2};
    // Before the pages, so that Tab reaches the frame's buttons first and then the page shown.
    createFrameButtons(int(pages.size()));
    createPages(pages);
    setWindowTitle(node->getDescriptor().getMainName());
    setMouseTracking(true);
    // A press on the frame, a label or a drawing takes the keys into the dialog: see focusInEvent.
    setFocusPolicy(Qt::ClickFocus);
    // Painted whole, so a dialog never shows another one through it.
    QPalette body = palette();
    body.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    setPalette(body);
    setAutoFillBackground(true);
    setMinimumSize(defaultMinimumSize());
    view->add(this);
    node->setEdited();
    connect(m_attentionTimer, &QTimer::timeout, this, &NodeDialog::attentionTimerTimeout);
}

// A dialog normally leaves through its close box; when the whole view goes, the block must still
// forget it before a worker thread can post to it again.
NodeDialog* NodeDialog::create(DialogHost* host, StateNode* node, QList<int> pages)
{
    auto* view = dynamic_cast<DialogView*>(host);
    return view ? new NodeDialog(view, node, pages) : nullptr;
}

NodeDialog::~NodeDialog()
{
    if (!m_closing && m_node)
        m_node->notifyDialogRemoval();
}

void NodeDialog::createFrameButtons(int count)
{
    for (int place = 0; place < count; ++place) {
        m_buttonRects.append(QRect(3, 21 + 12 * place, 10, 10));
        auto* button = new DialogPageButton(this, place);
        button->setFont(frameFont(6));
        button->placeFace(m_buttonRects.last());
        connect(button, &QAbstractButton::clicked, this, [this, place] { pageChanged(m_buttonPages.value(place)); });
        m_pageButtons.append(button);
    }
    m_closeBox = new DialogCloseBox(this);
    m_closeBox->placeFace(closeRect());
    connect(m_closeBox, &QAbstractButton::clicked, this, &QWidget::close);
}

void NodeDialog::createPages(const QList<int>& pages)
{
    int button = 0;
    for (int p = 0; p < 3; ++p) {
        if (!pages.contains(p))
            continue;
        m_buttonPages[button++] = p;
        if (m_currentPage == 3)
            m_currentPage = p;
        QWidget* page = nullptr;
        if (p == 1) {
            auto* scale = new ScaleWidget(this, m_node);
            connect(scale, &ScaleWidget::mouseEnter, this, &NodeDialog::mouseEnter_Slot);
            page = scale;
        } else if (p == 2) {
            auto* settings = new SettingsWidget(this, m_node);
            connect(settings, &SettingsWidget::nodeNameChanged, this, &NodeDialog::nodeNameChanged_Slot);
            connect(settings, &SettingsWidget::mouseEnter, this, &NodeDialog::mouseEnter_Slot);
            page = settings;
        }
        if (page) {
            page->hide();
            page->move(PAGEPOS);
        }
        m_pages[p] = page;
    }
    markCurrentButton();
}

void NodeDialog::markCurrentButton()
{
    for (int place = 0; place < m_pageButtons.size(); ++place)
        m_pageButtons.at(place)->setCurrent(m_buttonPages.value(place) == m_currentPage);
}

Node* NodeDialog::node() const
{
    return m_node;
}

void NodeDialog::setEdited()
{
    m_node->setEdited();
}

unsigned NodeDialog::setNumSlots(SlotPosition_t::slotposition_t side, unsigned n)
{
    unsigned reached = 0;
    {
        // No cycle runs while the slots change: each holds the program's block list throughout.
        QMutexLocker cycleLocker(m_node->program() ? m_node->program()->nodeListMutex() : nullptr);
        reached = m_node->setNumSlots(side, n);
    }
    refitScaleWidget();
    return reached;
}

void NodeDialog::slotsChanged()
{
    refitScaleWidget();
}

// The table takes the size of its new rows, and a dialog showing it grows or shrinks along, so no
// row hides behind a scroll bar.
void NodeDialog::refitScaleWidget()
{
    ScaleWidget* scale = scaleWidget();
    if (!scale)
        return;
    scale->rebuild();
    scale->resize(scale->preferredSize());
    if (m_currentPage == 1 && isVisible())
        pageChanged(1);
}

ScaleWidget* NodeDialog::scaleWidget() const
{
    return static_cast<ScaleWidget*>(m_pages.value(1));
}

void NodeDialog::restoreSize(QSize size)
{
    if (!m_shownOnce)
        m_restoredSize = size;
    resize(size);
}

// The page's content has changed (a panel opened or closed): its least size first, so that a page
// grown near the area's edge moves the dialog back in whole, and a smaller one lets it shrink.
void NodeDialog::setCustomWidgetSize(QSize s)
{
    setMinimumSize(leastSize());
    if (m_dialogView)
        m_dialogView->fitChild(this, s.width() + FRAMEWIDTH, s.height() + FRAMEHEIGHT, false);
}

QSize NodeDialog::customWidgetSize() const
{
    const QWidget* custom = m_pages.value(0);
    return custom ? custom->size() : QSize(-1, -1);
}

// Room for the title bar's start and its close box, for three page buttons above the grip.
QSize NodeDialog::defaultMinimumSize() const
{
    return QSize(6 * TesView::dialogGrid, 3 * TesView::dialogGrid);
}

void NodeDialog::setSelected(bool on)
{
    if (m_selected == on)
        return;
    m_selected = on;
    update(titleRect());
}

QWidget* NodeDialog::createCustomWidget(QWidget*)
{
    return nullptr;
}

// ---- pages -----------------------------------------------------------------------------------

void NodeDialog::showEvent(QShowEvent*)
{
    if (!m_pages.contains(0)) {
        // Re-fitted to its page whenever it is shown again.
        pageChanged(m_currentPage);
    } else if (!m_pages.value(0)) {
        buildCustomPage();
        pageChanged(0);
    }
    m_shownOnce = true;
    if (m_restoredSize.isValid()) {
        resize(m_restoredSize);
        m_restoredSize = QSize();
    }
}

// Runs once the subclass is complete, so its hook can build on its own members.
void NodeDialog::buildCustomPage()
{
    auto* custom = new CustomWidget(this);
    auto* layout = new QVBoxLayout(custom);
    layout->setObjectName(QStringLiteral("layout"));
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    if (m_node->getDescriptor().numSubTypes() > 1)
        layout->addWidget(buildSubTypeSelector(custom));
    if (QWidget* content = createCustomWidget(custom))
        layout->addWidget(content);
    commitTypedNumbersOnly(custom);
    custom->setMinimumSize(layout->sizeHint());
    custom->resize(layout->sizeHint());
    custom->move(PAGEPOS);
    custom->hide();
    connect(custom, &CustomWidget::mouseEnter, this, &NodeDialog::mouseEnter_Slot);
    m_pages[0] = custom;
}

// A number typed into a box of a block dialog takes effect when it is committed: on Enter, when the
// box loses the focus, or on an arrow or wheel step. Applied per keystroke, "10" typed into a count
// would first apply 1 and drop the inputs above the first with their scaling, and 80 typed as an
// upper end would first pull a position down to 8. Set here once for every dialog's own page,
// which its block builds completely in createCustomWidget.
void NodeDialog::commitTypedNumbersOnly(QWidget* page)
{
    for (QAbstractSpinBox* box : page->findChildren<QAbstractSpinBox*>())
        box->setKeyboardTracking(false);
}

QWidget* NodeDialog::buildSubTypeSelector(QWidget* parent)
{
    const NodeDescriptor& d = m_node->getDescriptor();
    m_subTypeSelector = new QComboBox(parent);
    m_subTypeSelector->setObjectName(QStringLiteral("subTypeSelector"));
    m_subTypeSelector->setEditable(false);
    for (unsigned i = 0; i < d.numSubTypes(); ++i)
        m_subTypeSelector->addItem(d.getSubName(i));
    m_subTypeSelector->setCurrentIndex(d.getSubType());
    connect(m_subTypeSelector, &QComboBox::activated, this, &NodeDialog::subTypeSelected_Slot);
    return m_subTypeSelector;
}

void NodeDialog::pageChanged(int page)
{
    if (!m_pages.contains(page))
        return;
    m_currentPage = page;
    markCurrentButton();
    QWidget* shown = m_pages.value(page);
    // The page shown again stays up: hidden for a moment, it would drop the focus it holds.
    for (QWidget* w : std::as_const(m_pages))
        if (w && w != shown)
            w->hide();
    if (!shown)
        return;
    // Sized while the previous page's minimum still holds, so a smaller page keeps the dialog large.
    if (m_dialogView)
        m_dialogView->fitChild(this, shown->width() + FRAMEWIDTH, shown->height() + FRAMEHEIGHT, true);
    holdLeastSize();
    shown->resize(width() - FRAMEWIDTH, height() - FRAMEHEIGHT);
    shown->show();
    update();
}

// The frame keeps its title bar, close box and page buttons whole; the page shown keeps every
// control whole, also with the panels it has opened since it was first shown. Never more than the
// whole area: a larger minimum would outgrow every size and place the area gives, and stand the
// dialog past its edges with its title bar out of reach. Such a page reaches past the dialog's far
// side instead.
QSize NodeDialog::leastSize() const
{
    QSize least = defaultMinimumSize();
    if (const QWidget* shown = m_pages.value(m_currentPage)) {
        const QSize hint = shown->minimumSizeHint().expandedTo(shown->minimumSize());
        const QPoint withFrame = getNearestGridPoint(QPoint(hint.width() + FRAMEWIDTH, hint.height() + FRAMEHEIGHT),
                                                     TesView::dialogGrid, true);
        least = least.expandedTo(QSize(withFrame.x(), withFrame.y()));
    }
    return least.boundedTo(QSize(DialogView::CONTENTSIZE, DialogView::CONTENTSIZE));
}

// A least size larger than the room left at the area's edge grows the dialog past it.
void NodeDialog::holdLeastSize()
{
    setMinimumSize(leastSize());
    if (m_dialogView)
        m_dialogView->holdInside(this);
}

// Until the first show has fitted the dialog to its page, the dialog's size is only the minimum it
// was given at construction: a page made to follow it would shrink to that, and the fit would then
// take the shrunken page (a scaling table cut to 100 pixels with scroll bars).
void NodeDialog::resizeEvent(QResizeEvent*)
{
    QWidget* shown = m_pages.value(m_currentPage);
    if (shown && m_shownOnce)
        shown->resize(width() - FRAMEWIDTH, height() - FRAMEHEIGHT);
    m_closeBox->placeFace(closeRect());
    update();
}

// ---- areas and painting ----------------------------------------------------------------------

QRect NodeDialog::titleRect() const
{
    return QRect(1, 1, width() - 1, 19);
}

QRect NodeDialog::closeRect() const
{
    return QRect(width() - 13, 5, 11, 11);
}

QRect NodeDialog::pageButtonRect(int place) const
{
    return m_buttonRects.value(place);
}

// Its last column and row lie just outside the widget.
QRect NodeDialog::gripRect() const
{
    return QRect(width() - 7, height() - 7, 8, 8);
}

// Left of the close box.
QRect NodeDialog::titleTextRect() const
{
    return QRect(4, 3, width() - 21, 15);
}

// A name from a file may be far longer than any title bar; cut off at the bar's end it would not
// show that more follows. It may also hold line breaks, whose lines the bar's one line would squeeze
// into each other.
QString NodeDialog::shownTitle() const
{
    return QFontMetrics(frameFont(8))
        .elidedText(PlainText::oneLine(windowTitle()), Qt::ElideRight, titleTextRect().width());
}

NodeDialog::Region NodeDialog::regionAt(QPoint p, int* button) const
{
    if (closeRect().contains(p))
        return CLOSEBOX;
    for (int i = 0; i < m_buttonRects.size(); ++i) {
        if (m_buttonRects.at(i).contains(p)) {
            if (button)
                *button = i;
            return PAGEBUTTON;
        }
    }
    if (p.y() < MOVEBANDHEIGHT)
        return MOVEBAND;
    if (gripRect().contains(p, true))
        return GRIP;
    return ELSEWHERE;
}

void NodeDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width(), h = height();
    painter.setPen(Qt::white);
    painter.drawRect(1, 1, w - 2, h - 2);
    const QRect title = titleRect();
    painter.fillRect(title, m_selected ? selectedColour : titleColour);
    painter.drawRect(title.adjusted(0, 0, -1, -1));
    painter.setFont(frameFont(8));
    painter.drawText(titleTextRect(), Qt::AlignLeft | Qt::AlignVCenter, shownTitle());
    painter.fillRect(gripRect(), Qt::black);
}

// ---- mouse -----------------------------------------------------------------------------------

// A name the title bar shows cut short shows whole as its tooltip. Any other tooltip request goes
// on as usual: the pages' widgets pass theirs up when they have none.
bool NodeDialog::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (titleTextRect().contains(help->pos()) && shownTitle() != windowTitle()) {
            QToolTip::showText(help->globalPos(), NameTip::text(windowTitle()), this, titleTextRect());
            return true;
        }
    }
    return QWidget::event(event);
}

void NodeDialog::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    int button = 0;
    switch (regionAt(p, &button)) {
    case CLOSEBOX:
        close();
        return;
    case PAGEBUTTON:
        // The clicked button takes the focus, as a click gives it to any button, before the page
        // changes: a page that hides with the focus in it would pass the focus on along the
        // window's chain, out of the dialog, where Delete would delete the selected blocks.
        if (DialogPageButton* clicked = m_pageButtons.value(button))
            clicked->setFocus(Qt::MouseFocusReason);
        pageChanged(m_buttonPages.value(button));
        return;
    case MOVEBAND:
        setCursor(Qt::SizeAllCursor);
        m_pressPos = p;
        m_mouseMode = MOVING;
        break;
    case GRIP:
        // Panels may have opened since the page was shown.
        holdLeastSize();
        m_mouseMode = RESIZING;
        setCursor(Qt::SizeFDiagCursor);
        break;
    case ELSEWHERE:
        m_mouseMode = NONE;
        break;
    }
    raise();
}

void NodeDialog::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    switch (m_mouseMode) {
    case NONE:
        setCursor(gripRect().contains(p, true) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
        break;
    case MOVING:
        if (m_dialogView)
            m_dialogView->showGhostWindow(this, p.x(), p.y(), m_pressPos.x(), m_pressPos.y());
        setEdited();
        m_moved = true;
        break;
    case RESIZING:
        if (m_dialogView)
            m_dialogView->resizeChild(this, p.x(), p.y(), false);
        setEdited();
        break;
    }
}

void NodeDialog::mouseReleaseEvent(QMouseEvent*)
{
    if (m_moved) {
        m_moved = false;
        if (m_dialogView)
            m_dialogView->move(this);
    }
    m_mouseMode = NONE;
    setCursor(Qt::ArrowCursor);
}

void NodeDialog::mouseDoubleClickEvent(QMouseEvent*)
{
    m_node->setAttention();
}

void NodeDialog::mouseEnter_Slot()
{
    setCursor(Qt::ArrowCursor);
}

void NodeDialog::enterEvent(QEnterEvent*)
{
    TesView::currentHelpTopic = m_node->getDescriptor().getHelp();
}

// ---- attention, sub-type, name ---------------------------------------------------------------

void NodeDialog::setAttention()
{
    show();
    raise();
    if (m_dialogView)
        m_dialogView->ensureVisible(this);
    takeFocusWhereItShows();
    m_attentionTimer->start(BLINKPERIOD);
}

// A press on a part of the dialog that takes no focus itself, the title bar, the frame, a label or a
// drawing, gives the dialog the focus, as the toolkit gives it to any widget on a click; a press
// just before the window is active again gives it with the window. The keys were elsewhere, maybe:
// in a field of another dialog scrolled out of sight that the next keys changed unseen, or on the
// canvas, where Delete deleted the selected blocks. The dialog shows no focus and uses no keys, so
// the page shown's button takes them, as a click gives them to a button: it lies in the frame
// beside the title bar, its ring always shows, and taken by the mouse the focus scrolls nothing
// away from under the pointer.
void NodeDialog::focusInEvent(QFocusEvent*)
{
    if (DialogPageButton* button = m_pageButtons.value(m_buttonPages.key(m_currentPage, -1)))
        button->setFocus(Qt::MouseFocusReason);
}

// Called up from the canvas, the dialog takes the focus from it where a person sees it arrive. The
// dialog itself shows no focus and uses no keys: the canvas's edge would go, nothing would show
// where the focus went, and Delete and the arrow keys would do nothing. So the first control of
// the page shown that shows the focus however it came takes it, else the page's button, whose ring
// always shows.
void NodeDialog::takeFocusWhereItShows()
{
    QWidget* taker = firstControlShowingFocus();
    if (!taker)
        taker = m_pageButtons.value(m_buttonPages.key(m_currentPage, -1));
    if (taker)
        taker->setFocus(Qt::OtherFocusReason);
}

// In the order Tab goes through the page, and only where Tab would stop.
QWidget* NodeDialog::firstControlShowingFocus() const
{
    const QWidget* shown = m_pages.value(m_currentPage);
    if (!shown || !shown->isVisible())
        return nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        const bool onPage = w == shown || shown->isAncestorOf(w);
        const bool tabStop = (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && w->isVisible() && w->isEnabled();
        if (onPage && tabStop && FocusSign::showsAlways(*w))
            return w;
    }
    return nullptr;
}

// Four toggles end in the colour the title had; the fifth tick stops the blink.
void NodeDialog::attentionTimerTimeout()
{
    if (m_attentionCount > 3) {
        m_attentionCount = 0;
        m_attentionTimer->stop();
        return;
    }
    ++m_attentionCount;
    setSelected(!isSelected());
}

void NodeDialog::subTypeSelected_Slot(int index)
{
    m_node->setSubType(static_cast<unsigned short>(index));
    setEdited();
    TesView::currentHelpTopic = m_node->getDescriptor().getHelp();
    refitScaleWidget();
    emit subTypeChanged(index);
}

void NodeDialog::nodeNameChanged_Slot()
{
    setWindowTitle(m_node->getDescriptor().getMainName());
    setEdited();
    update(titleRect());
}

// ---- updates and closing ---------------------------------------------------------------------

void NodeDialog::customEvent(QEvent* event)
{
    // Blocks post under their mutex; taking it here orders this read after the posting thread's
    // writes also for tools that cannot see inside the toolkit's event queue.
    if (m_node) {
        const QMutexLocker handedOver(m_node->nodeMutex());
    }
    if (event->type() != QEvent::Type(TesViewEvent::DialogUpdate) || m_closing || !m_pages.contains(0))
        return;
    const auto* update = dynamic_cast<DialogUpdateEventBase*>(event);
    emit updateCustomWidget(update ? update->code() : 0);
    if (QWidget* custom = m_pages.value(0))
        custom->update();
}

void NodeDialog::closeEvent(QCloseEvent* event)
{
    handFocusToCanvas();
    setEdited();
    m_closing = true;
    if (m_dialogView)
        m_dialogView->remove(this);
    m_node->notifyDialogRemoval();
    event->accept();
}

// A dialog that closes with the focus in it, by its close box's key or by the mouse, hands the
// focus back to its program's canvas, where a person came from, rather than on to whatever control
// follows it in the window.
void NodeDialog::handFocusToCanvas()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused) || !m_node || !m_node->program())
        return;
    if (auto* canvas = dynamic_cast<QWidget*>(m_node->program()->getStateView()))
        canvas->setFocus(Qt::OtherFocusReason);
}

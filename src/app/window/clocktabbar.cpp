/*
 * Keeps the tabs sorted and shows in each a small clock painted straight from a cached picture. A
 * tab's data holds its StateBase pointer, and sheetAt and indexOf translate between position and
 * sheet by reading it, so no separate index has to follow insertions. A change of current tab runs
 * through tabSelected, which repaints the clocks of the tab left and the tab entered and emits
 * selectionChanged. addTab and removeTab hold that slot off with m_inserting while the bar is half
 * changed, and emit the signal themselves.
 */
#include "clocktabbar.h"

#include "focusframe.h"
#include "menutext.h"
#include "nametip.h"
#include "plaintext.h"
#include "sheet/statebase.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStylePainter>
#include <QToolTip>

#include <cassert>

namespace {

constexpr int CLOCKSIZE = 16;

// The tab bar reads "&" in a tab's text as a shortcut mark and takes Alt and the next letter for
// the tab (a program "&File" took the File menu's key): a caption goes in with "&" doubled. A
// file's name may hold a line break, and a tab has one line.
QString tabTextOf(const StateBase* sheet)
{
    return MenuText::literal(PlainText::oneLine(sheet->getCaption()));
}

} // namespace

// m_separator is copied from m_selectedProgram, so it must stay declared after it in the class.
ClockTabBar::ClockTabBar(QWidget* parent)
    : QTabBar(parent),
      m_selectedChart(QColor(194, 233, 234).darker(110)),
      m_selectedProgram(QColor(255, 251, 233).darker(115)),
      m_chart(194, 233, 234),
      m_program(255, 251, 233),
      m_separator(m_selectedProgram)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setIconSize(QSize(CLOCKSIZE, CLOCKSIZE));
    QPixmap space(CLOCKSIZE, CLOCKSIZE);
    space.fill(Qt::transparent);
    // The transparent icon makes QTabBar reserve 16 x 16 pixels in each tab's width; paintEvent
    // fills that room with the clock.
    m_clockSpace = QIcon(space);
    setDrawBase(false);
    setExpanding(false);
    connect(this, &QTabBar::currentChanged, this, &ClockTabBar::tabSelected);
}

StateBase* ClockTabBar::sheetAt(int index) const
{
    // Any index outside the bar gives null, including the -1 that currentIndex and tabAt return
    // for no tab.
    return index >= 0 && index < count() ? tabData(index).value<StateBase*>() : nullptr;
}

StateBase* ClockTabBar::current() const
{
    return sheetAt(currentIndex());
}

int ClockTabBar::indexOf(StateBase* sheet) const
{
    for (int i = 0; i < count(); ++i) {
        if (sheetAt(i) == sheet)
            return i;
    }
    return -1;
}

// Flow-control programs come first, then function-block programs, each group by caption; an
// equal caption goes after the existing one.
int ClockTabBar::insertPosition(StateBase* sheet, const QString& text) const
{
    for (int i = 0; i < count(); ++i) {
        StateBase* other = sheetAt(i);
        // The sheet's own tab is passed over, so updateText can ask for a new place while the tab
        // is still in the bar.
        if (!other || other == sheet)
            continue;
        // With charts "Arm" and "Move" followed by program "Belt", a new chart "Lift" stops at
        // "Move" and gets 1, a chart "Zoom" stops at "Belt" and gets 2, and a program "Zoom"
        // passes all three and gets 3.
        const bool chartBeforeProgram = other->kind() == StateBase_t::STATE && sheet->kind() == StateBase_t::STATECHART;
        const bool sameKindBefore = other->kind() == sheet->kind() && QString::localeAwareCompare(text, tabText(i)) < 0;
        if (chartBeforeProgram || sameKindBefore)
            return i;
    }
    return count();
}

void ClockTabBar::addTab(StateBase* sheet)
{
    updateLastTab();
    const QString text = tabTextOf(sheet);
    // Inserting the first tab makes it current at once, before its data is set; without the flag
    // tabSelected would report a null sheet.
    m_inserting = true;
    const int index = insertTab(insertPosition(sheet, text), m_clockSpace, text);
    setTabData(index, QVariant::fromValue(sheet));
    m_inserting = false;
    setCurrentIndex(index);
    m_lastTab = sheet;
    updateClock(sheet);
    // For the first tab setCurrentIndex changes nothing, so this is the only signal. For a later
    // one tabSelected has already emitted it, and receivers hear the same sheet twice.
    emit selectionChanged(sheet);
}

void ClockTabBar::setActiveTab(StateBase* sheet)
{
    if (indexOf(sheet) < 0)
        addTab(sheet);
    else
        setCurrentIndex(indexOf(sheet));
    updateLastTab();
}

void ClockTabBar::tabSelected(int index)
{
    if (m_inserting)
        return;
    updateLastTab();
    StateBase* sheet = sheetAt(index);
    emit selectionChanged(sheet);
    // The clock is updated after the receivers have run; updateClock looks the tab up again and
    // does nothing if it has gone.
    if (sheet)
        updateClock(sheet);
}

// A clock's picture includes the tab's background, which depends on the selection. The tab that
// was current must therefore be repainted when it loses that place, even if its program stands
// still.
void ClockTabBar::updateLastTab()
{
    if (m_lastTab && indexOf(m_lastTab) >= 0)
        updateClock(m_lastTab);
    m_lastTab = current();
}

void ClockTabBar::removeTab(StateBase* sheet)
{
    const int index = indexOf(sheet);
    assert(index >= 0 && "i != stateBase2tabId.end()");
    if (m_lastTab == sheet)
        m_lastTab = nullptr;
    // The picture goes with the tab, as the hash is keyed by the sheet's pointer and would
    // otherwise keep an entry for a sheet without a tab.
    m_clocks.remove(sheet);
    m_inserting = true;
    QTabBar::removeTab(index);
    m_inserting = false;
    StateBase* now = current();
    m_lastTab = now;
    if (now)
        updateClock(now);
    // Emitted even when the removed tab was not the current one, and with null once the bar is
    // empty.
    emit selectionChanged(now);
}

void ClockTabBar::updateText(StateBase* sheet)
{
    const int index = indexOf(sheet);
    assert(index >= 0 && "i != stateBase2tabId.end()");
    const QString text = tabTextOf(sheet);
    setTabText(index, text);
    int wanted = insertPosition(sheet, text);
    // Take "Arm", "Belt", "Move" and rename "Arm" to "Cut": the place found is 2, less one for the
    // tab itself is 1, so it moves. Renamed to "Bar" it gets 1, less one is 0, and it stays.
    if (wanted > index)
        --wanted; // positions counted without the tab itself
    if (wanted != index) {
        // Moving by remove and add emits selectionChanged along the way and leaves the moved tab
        // current.
        removeTab(sheet);
        addTab(sheet);
    }
}

QColor ClockTabBar::background(StateBase* sheet, bool selected) const
{
    if (sheet->kind() == StateBase_t::STATECHART)
        return selected ? m_selectedChart : m_chart;
    return selected ? m_selectedProgram : m_program;
}

QPixmap ClockTabBar::drawClock(StateBase* sheet, bool selected) const
{
    QPixmap clock(CLOCKSIZE, CLOCKSIZE);
    paintClock(clock, sheet, selected);
    return clock;
}

void ClockTabBar::paintClock(QPixmap& clock, StateBase* sheet, bool selected) const
{
    clock.fill(background(sheet, selected));
    QPainter p(&clock);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    p.setBrush(sheet->running() ? Qt::green : Qt::white);
    // The half-pixel inset keeps the one-pixel outline inside the 16 x 16 picture.
    p.drawEllipse(QRectF(0.5, 0.5, CLOCKSIZE - 1, CLOCKSIZE - 1));
    const unsigned time = sheet->time();
    p.translate(8, 8);
    p.save();
    // The long hand turns once in 50 units of time and the short one once in 3000. At time 75 the
    // long hand stands at 25 * 7.2 = 180 degrees, the short one at 9. The restore lets the second
    // rotation start from upright again.
    p.rotate((time % 50) * 7.2);
    p.drawLine(0, 0, 0, -5);
    p.restore();
    p.rotate(time * 0.12);
    p.drawLine(0, 0, 0, -4);
}

void ClockTabBar::updateClock(StateBase* sheet)
{
    const int index = indexOf(sheet);
    if (index < 0)
        return;
    // Reached only for a sheet with a tab, since the lookup creates a missing entry. The reference
    // lets paintClock draw over the stored picture itself.
    QPixmap& clock = m_clocks[sheet];
    if (clock.isNull())
        clock = QPixmap(CLOCKSIZE, CLOCKSIZE);
    paintClock(clock, sheet, index == currentIndex());
    update(tabRect(index));
}

void ClockTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    for (int i = 0; i < count(); ++i) {
        StateBase* sheet = sheetAt(i);
        const QRect r = tabRect(i);
        const bool selected = i == currentIndex();
        painter.fillRect(r, sheet ? background(sheet, selected) : m_program);
        if (selected) {
            painter.setPen(Qt::white);
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.drawLine(r.topLeft(), r.topRight());
            painter.setPen(Qt::black);
        } else {
            painter.setPen(m_separator);
        }
        painter.drawLine(r.topRight(), r.bottomRight());
        const QRect inner = r.adjusted(5, 2, -5, -2);
        // Unlike the index operator, value() adds no entry for a sheet without a picture.
        const QPixmap clock = m_clocks.value(sheet);
        if (!clock.isNull())
            painter.drawPixmap(inner.left(), inner.top() + (inner.height() - CLOCKSIZE) / 2, clock);
        painter.setPen(palette().color(QPalette::WindowText));
        // The mnemonic flag turns the doubled "&" of the stored text back into a single one.
        painter.drawText(inner.adjusted(CLOCKSIZE + 4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic,
                         tabText(i));
        if (selected)
            FocusFrame::paint(painter, *this, r.adjusted(2, 2, -2, -2));
    }
}

bool ClockTabBar::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        const int index = tabAt(help->pos());
        if (StateBase* sheet = sheetAt(index))
            QToolTip::showText(help->globalPos(), NameTip::text(sheet->getFileName()), this, tabRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QTabBar::event(e);
}

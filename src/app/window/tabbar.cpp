/*
 * Puts the tab strip and the close button side by side on a coloured row. Calls about sheets go
 * straight to the strip, which alone knows the current one, and its selection signal is passed on
 * unchanged.
 */
#include "tabbar.h"

#include "clocktabbar.h"
#include "closepushbutton.h"

#include "sheet/statebase.h"

#include <QHBoxLayout>

TabBar::TabBar(QWidget* parent) : QWidget(parent)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 251, 233));
    setPalette(p);
    // Without this a plain child widget would not paint the Window colour set above.
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_strip = new ClockTabBar(this);
    m_close = new ClosePushButton(this);
    layout->addWidget(m_strip);
    layout->addWidget(m_close);
    connect(m_strip, &ClockTabBar::selectionChanged, this, &TabBar::selectionChanged);
    // The click names no sheet, so the current one is looked up at that moment; with none, nothing
    // is emitted.
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (StateBase* sheet = current())
            emit closeClicked(sheet);
    });
}

// Makes the same call on the strip as setActiveTab.
void TabBar::addTab(StateBase* sheet)
{
    m_strip->setActiveTab(sheet);
}
void TabBar::setActiveTab(StateBase* sheet)
{
    m_strip->setActiveTab(sheet);
}
void TabBar::removeTab(StateBase* sheet)
{
    m_strip->removeTab(sheet);
}
void TabBar::updateClock(StateBase* sheet)
{
    m_strip->updateClock(sheet);
}
void TabBar::updateText(StateBase* sheet)
{
    m_strip->updateText(sheet);
}
StateBase* TabBar::current() const
{
    return m_strip->current();
}
bool TabBar::isEmpty() const
{
    return m_strip->isEmpty();
}

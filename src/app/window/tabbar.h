/*
 * Gives the window one widget to talk to for the tabs: it forwards to the strip and keeps no list
 * of sheets itself.
 */
#pragma once

#include <QWidget>

class ClockTabBar;
class ClosePushButton;
class StateBase;

// The row above the current program: the tab strip and the close button.
class TabBar : public QWidget
{
    Q_OBJECT

public:
    explicit TabBar(QWidget* parent);

    ClockTabBar* strip() const { return m_strip; }
    ClosePushButton* closeButton() const { return m_close; }
    void addTab(StateBase* sheet);
    void setActiveTab(StateBase* sheet);
    void removeTab(StateBase* sheet);
    void updateClock(StateBase* sheet);
    void updateText(StateBase* sheet);
    StateBase* current() const;
    bool isEmpty() const;

signals:
    void selectionChanged(StateBase* sheet);
    // The sheet is never null. The bar leaves the tab in place when it emits this.
    void closeClicked(StateBase* sheet);

private:
    ClockTabBar* m_strip;
    ClosePushButton* m_close;
};

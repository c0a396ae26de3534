#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QTabBar>

class StateBase;

// The strip of program tabs: flow-control programs first, then function-block programs, each
// group by caption. Each tab shows a clock that turns while its program runs.
//
// The clocks are redrawn 25 times a second for every running program, so each tab keeps one
// picture that is painted over and drawn directly: a new icon per redraw would leave a scaled
// copy in the global pixmap cache every time.
class ClockTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit ClockTabBar(QWidget* parent);

    bool isEmpty() const { return currentIndex() < 0; }
    StateBase* current() const;
    void addTab(StateBase* sheet);
    void setActiveTab(StateBase* sheet);
    void removeTab(StateBase* sheet);
    void updateText(StateBase* sheet);
    void updateClock(StateBase* sheet);
    int indexOf(StateBase* sheet) const;
    StateBase* sheetAt(int index) const;
    // The clock as drawn for a tab, for tests.
    QPixmap drawClock(StateBase* sheet, bool selected) const;
    // The clock the tab of sheet shows; null without a tab.
    QPixmap clock(StateBase* sheet) const { return m_clocks.value(sheet); }
    QColor background(StateBase* sheet, bool selected) const;

signals:
    void selectionChanged(StateBase* sheet);

protected:
    void paintEvent(QPaintEvent* e) override;
    bool event(QEvent* e) override;

private:
    void tabSelected(int index);
    void updateLastTab();
    int insertPosition(StateBase* sheet, const QString& text) const;
    void paintClock(QPixmap& clock, StateBase* sheet, bool selected) const;

    QColor m_selectedChart, m_selectedProgram, m_chart, m_program, m_separator;
    // Gives every tab the room of a clock; the clocks themselves are in m_clocks.
    QIcon m_clockSpace;
    QHash<StateBase*, QPixmap> m_clocks;
    StateBase* m_lastTab = nullptr;
    bool m_inserting = false;
};

#pragma once

#include <QColor>
#include <QPixmap>
#include <QTabBar>

class StateBase;

// The strip of program tabs: flow-control programs first, then function-block programs, each
// group by caption. Each tab shows a clock that turns while its program runs.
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

    QColor m_selectedChart, m_selectedProgram, m_chart, m_program, m_separator;
    StateBase* m_lastTab = nullptr;
    bool m_inserting = false;
};

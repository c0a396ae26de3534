#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class StateBase;
class TabBar;

// The document area: the tab row on top and the current program's widget below it. Dropped
// project files are opened; a palette item dragged over the empty area asks for a new program.
class CentralWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CentralWidget(QWidget* parent);

    StateBase* current() const;
    void addView(StateBase* sheet);
    void removeView(StateBase* sheet);
    void setActiveView(StateBase* sheet);
    void updateClock(StateBase* sheet);
    void updateText(StateBase* sheet);
    TabBar* tabBar() const { return m_tabBar; }
    QWidget* shownWidget() const { return m_shown; }

signals:
    void closeClicked(StateBase* sheet);
    void selectionChanged(StateBase* sheet);
    void createNewState();
    void open(const QString& fileName);

protected:
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void selectionChanged_Slot(StateBase* sheet);

    QVBoxLayout* m_layout;
    QPointer<QWidget> m_shown;
    TabBar* m_tabBar;
};

/*
 * Shows one program's view at a time below a tab bar and takes project files dropped on it. The
 * tab bar holds the selection: its selectionChanged signal reaches selectionChanged_Slot, which
 * swaps the visible view, records it in m_shown and passes the signal on.
 */
#include "centralwidget.h"

#include "clocktabbar.h"
#include "tabbar.h"

#include "sheet/statebase.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QVBoxLayout>

CentralWidget::CentralWidget(QWidget* parent) : QWidget(parent)
{
    setAcceptDrops(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::gray);
    setPalette(p);
    setAutoFillBackground(true);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_tabBar = new TabBar(this);
    // The bar stays out of the layout until a program is selected; selectionChanged_Slot inserts
    // it then.
    m_tabBar->hide();
    connect(m_tabBar, &TabBar::selectionChanged, this, &CentralWidget::selectionChanged_Slot);
    connect(m_tabBar, &TabBar::closeClicked, this, &CentralWidget::closeClicked);
}

StateBase* CentralWidget::current() const
{
    return m_tabBar->current();
}
void CentralWidget::addView(StateBase* sheet)
{
    // A program's widget shows only while its tab is current.
    if (QWidget* view = sheet->getWidget(); view && view != m_shown)
        view->hide();
    m_tabBar->addTab(sheet);
}
void CentralWidget::removeView(StateBase* sheet)
{
    m_tabBar->removeTab(sheet);
}
void CentralWidget::setActiveView(StateBase* sheet)
{
    m_tabBar->setActiveTab(sheet);
}
void CentralWidget::updateClock(StateBase* sheet)
{
    m_tabBar->updateClock(sheet);
}
void CentralWidget::updateText(StateBase* sheet)
{
    m_tabBar->updateText(sheet);
}

void CentralWidget::selectionChanged_Slot(StateBase* sheet)
{
    // A person walking the tabs with the arrow keys stays on them; a click or a shortcut brings the
    // program's canvas the keys.
    const bool walkingTheTabs = QApplication::focusWidget() == m_tabBar->strip();
    // The old view is only hidden and taken out of the layout, not deleted, so selecting its tab
    // can bring it back.
    if (m_shown) {
        m_shown->hide();
        m_layout->removeWidget(m_shown);
        m_shown = nullptr;
    }
    if (sheet) {
        if (m_tabBar->isHidden()) {
            m_layout->insertWidget(0, m_tabBar);
            m_tabBar->show();
        }
        if (QWidget* view = sheet->getWidget()) {
            m_layout->addWidget(view, 1);
            view->show();
            if (!walkingTheTabs)
                view->setFocus();
            m_shown = view;
        }
    } else {
        m_tabBar->hide();
        m_layout->removeWidget(m_tabBar);
    }
    // Sent after the swap, so receivers find the new view in place; a null sheet means no program
    // is selected.
    emit selectionChanged(sheet);
}

void CentralWidget::dragEnterEvent(QDragEnterEvent* e)
{
    setFocus();
    if (e->mimeData()->hasUrls()) {
        e->acceptProposedAction();
        return;
    }
    if (e->mimeData()->hasFormat(QStringLiteral("xtype/mytype")) && !current())
        emit createNewState();
    // Also reached after createNewState: that drag asks for a new program, but this widget does
    // not accept it.
    e->ignore();
}

void CentralWidget::dropEvent(QDropEvent* e)
{
    if (!e->mimeData()->hasUrls()) {
        e->ignore();
        return;
    }
    for (const QUrl& url : e->mimeData()->urls()) {
        // A URL that is not a local file gives an empty string and fails the suffix test, which is
        // case-sensitive: "a.TSN" is skipped.
        const QString file = url.toLocalFile();
        if (file.endsWith(QLatin1String(".tsn")))
            emit open(file);
    }
    e->acceptProposedAction();
}

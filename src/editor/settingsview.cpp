#include "settingsview.h"

#include "constview.h"
#include "dialogview.h"

#include <algorithm>

SettingsView::SettingsView(QWidget* parent, State* state) : QSplitter(Qt::Horizontal, parent)
{
    m_constView = new ConstView(this, state);
    m_dialogView = new DialogView(this);
    connect(m_constView, &ConstView::columnsFitted, this, &SettingsView::widenForConstants);
}

// A name or value that outgrows the table's pane widens the pane, so no column is cut; a pane the
// user made wider stays as it is.
void SettingsView::widenForConstants()
{
    if (m_firstShow || sizes().size() < 2)
        return;
    const int wanted = m_constView->preferredSize().width();
    const QList<int> now = sizes();
    if (now.at(0) >= wanted)
        return;
    const int total = now.at(0) + now.at(1);
    setSizes({wanted, std::max(0, total - wanted)});
}

// Later shows keep what the user made of the division.
void SettingsView::showEvent(QShowEvent* event)
{
    if (m_firstShow) {
        m_firstShow = false;
        setSizes({m_constView->preferredSize().width(), 800});
    }
    QSplitter::showEvent(event);
}

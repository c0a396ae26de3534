#include "settingsview.h"

#include "constview.h"
#include "dialogview.h"

SettingsView::SettingsView(QWidget* parent, State* state) : QSplitter(Qt::Horizontal, parent)
{
    m_constView = new ConstView(this, state);
    m_dialogView = new DialogView(this);
    connect(m_constView, &ConstView::columnsFitted, this, &SettingsView::widenForConstants);
}

// Later shows keep what the user made of the division.
void SettingsView::showEvent(QShowEvent* event)
{
    if (m_firstShow) {
        m_firstShow = false;
        fitConstantsPane();
    }
    QSplitter::showEvent(event);
}

// The constants table gets its preferred width and the dialog area what is left: asked for more
// than there is, the toolkit would share the width out in proportion and cut the table.
void SettingsView::fitConstantsPane()
{
    const int table = m_constView->preferredSize().width();
    const int rest = width() - handleWidth() - table;
    setSizes({table, rest > 0 ? rest : DIALOGWIDTH});
}

// A name or value that outgrows the table's pane widens the pane, so no column is cut; a pane the
// user made wider stays as it is.
void SettingsView::widenForConstants()
{
    if (m_firstShow || sizes().size() < 2)
        return;
    if (sizes().at(0) < m_constView->preferredSize().width())
        fitConstantsPane();
}

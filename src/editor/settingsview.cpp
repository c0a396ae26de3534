#include "settingsview.h"

#include "constview.h"
#include "dialogview.h"

SettingsView::SettingsView(QWidget* parent, State* state) : QSplitter(Qt::Horizontal, parent)
{
    m_constView = new ConstView(this, state);
    m_dialogView = new DialogView(this);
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

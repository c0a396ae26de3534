#include "statesplitter.h"

#include "settingsview.h"
#include "stateview.h"

#include "sheet/state.h"

StateSplitter::StateSplitter(QWidget* parent, State* program)
    : QSplitter(Qt::Vertical, parent), m_program(program), m_settings(new SettingsView(this, program))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_editor = new StateView(this, program);
    insertWidget(0, m_editor);
    if (m_program->size0() > 0)
        setSizes({m_program->size0(), m_program->size1()});
}

ConstView* StateSplitter::constView() const
{
    return m_settings->constView();
}

DialogView* StateSplitter::dialogView() const
{
    return m_settings->dialogView();
}

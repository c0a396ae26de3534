#include "statesplitter.h"

#include "constview.h"
#include "dialogview.h"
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
    // The program's focus is the canvas's, where the arrow keys move the blocks; Tab leads from
    // there down to the constants table and the dialogs, in the order they are seen.
    setFocusProxy(m_editor);
    setTabOrder(m_editor, constView());
    setTabOrder(constView(), dialogView());
}

ConstView* StateSplitter::constView() const
{
    return m_settings->constView();
}

DialogView* StateSplitter::dialogView() const
{
    return m_settings->dialogView();
}

/*
 * Creates and loads sheets and tracks them in two maps, one from id to sheet and one from view
 * widget to sheet. Each build takes a free id, constructs and names the sheet, then enters it in
 * both maps; programs, unlike charts, also go to the palette when there is one. A sheet that fails
 * to load leaves no entry behind. removeStateBase() undoes the registration, and deleting the
 * sheet is then up to the caller.
 */
#include "statemanager.h"

#include "core/tesview.h"
#include "sheet/programpalette.h"
#include "sheet/state.h"
#include "sheet/statechart.h"
#include "sheet/stateviewinterface.h"

#include <QCoreApplication>
#include <QWidget>

#include <algorithm>

StateManager::StateManager(QWidget* parent, ProgramPalette* palette)
    : QObject(parent), m_parent(parent), m_palette(palette)
{}

int StateManager::createId() const
{
    // The id is not reserved: until a sheet is inserted under it, a second call returns the same
    // number. With 0, 1 and 3 taken the loop stops at 2.
    int id = 0;
    while (m_sheets.contains(id))
        ++id;
    return id;
}

State* StateManager::createState(QWidget* parent)
{
    const int id = createId();
    //: %1: identifier
    const QString name = QCoreApplication::translate("StateManager", "Unnamed%1").arg(id);
    auto* state = new State(unsigned(id));
    state->setFileName(name, true);
    registerView(state->createView(parent), state);
    m_sheets.insert(id, state);
    if (m_palette)
        m_palette->addState(state);
    return state;
}

State* StateManager::loadState(QWidget* parent, const QString& fileName, xmlNode* root, QString* reason)
{
    const int id = createId();
    auto* state = new State(unsigned(id));
    state->setFileName(fileName, false);
    // The program is in no map yet, so a failed load needs only the delete. The reason is copied
    // out first because it lives in the sheet.
    if (!state->load(root)) {
        if (reason)
            *reason = state->loadError();
        delete state;
        return nullptr;
    }
    registerView(state->createView(parent), state);
    m_sheets.insert(id, state);
    if (m_palette)
        m_palette->addState(state);
    state->setReadOnly(TesView::isKiosk);
    // The view interface is no QWidget itself, so the cast crosses over to the widget side of the
    // same object and gives null when there is none.
    if (QWidget* editor = dynamic_cast<QWidget*>(state->getStateView()))
        editor->setDisabled(TesView::isKiosk);
    return state;
}

StateChart* StateManager::createStateChart(QWidget* parent)
{
    const int id = createId();
    auto* chart = new StateChart(this, unsigned(id));
    m_sheets.insert(id, chart);
    //: %1: identifier
    chart->setFileName(QCoreApplication::translate("StateManager", "Unnamed%1").arg(id), true);
    registerView(chart->createView(parent), chart);
    return chart;
}

StateChart* StateManager::loadStateChart(QWidget* parent, const QString& fileName, xmlNode* root, QString* reason)
{
    const int id = createId();
    auto* chart = new StateChart(this, unsigned(id));
    m_sheets.insert(id, chart);
    // Must precede load(), which resolves the relative paths of program blocks against the folder
    // of this file name.
    chart->setFileName(fileName, false);
    if (!chart->load(root)) {
        if (reason)
            *reason = chart->loadError();
        // The early registration is taken back before the delete, or the map would keep a dangling
        // pointer that find() follows.
        m_sheets.remove(id);
        delete chart;
        return nullptr;
    }
    registerView(chart->createView(parent), chart);
    chart->setReadOnly(TesView::isKiosk);
    if (QWidget* editor = dynamic_cast<QWidget*>(chart->getStateView()))
        editor->setDisabled(TesView::isKiosk);
    return chart;
}

void StateManager::registerStateBase(int id, StateBase* sheet)
{
    m_sheets.insert(id, sheet);
}

void StateManager::registerView(QWidget* view, StateBase* sheet)
{
    // A null view is not entered, so looking up a null widget gives no sheet.
    if (view)
        m_views.insert(view, sheet);
}

void StateManager::unregisterId(int id)
{
    // Only the id entry goes; entries in m_views stay, unlike in removeStateBase().
    m_sheets.remove(id);
}

StateBase* StateManager::getStateBase(int id) const
{
    return m_sheets.value(id, nullptr);
}

StateBase* StateManager::getStateBase(QWidget* view) const
{
    return m_views.value(view, nullptr);
}

StateBase* StateManager::find(const QString& fileName) const
{
    // The names are compared as exact strings. The map runs in ascending id order, so of two
    // sheets with the same name the one with the lower id is returned.
    for (StateBase* sheet : m_sheets) {
        if (sheet->getFileName() == fileName)
            return sheet;
    }
    return nullptr;
}

QList<StateBase*> StateManager::stateBaseList() const
{
    return m_sheets.values();
}

bool StateManager::removeStateBase(StateBase* sheet)
{
    const int id = int(sheet->getId());
    // The id must still lead to this very sheet; otherwise nothing is changed. The sheet's id is
    // read from the object, so it must be alive, while hasStateBase() also takes stale pointers.
    if (m_sheets.value(id, nullptr) != sheet)
        return false;
    if (sheet->kind() == StateBase_t::STATE && m_palette)
        m_palette->removeState(id);
    m_sheets.remove(id);
    // The sheet is deleted right after; its view entry must not outlive it.
    for (auto it = m_views.begin(); it != m_views.end();) {
        // erase() already returns the following entry, so the iterator is advanced only when
        // nothing was removed.
        if (it.value() == sheet)
            it = m_views.erase(it);
        else
            ++it;
    }
    return true;
}

// Callers ask about sheets that an earlier close may have deleted: the pointer is compared, never
// followed.
bool StateManager::hasStateBase(StateBase* sheet) const
{
    return std::find(m_sheets.cbegin(), m_sheets.cend(), sheet) != m_sheets.cend();
}

int StateManager::runningStateCharts() const
{
    int count = 0;
    for (StateBase* sheet : m_sheets) {
        if (sheet->kind() == StateBase_t::STATECHART && sheet->running())
            ++count;
    }
    return count;
}

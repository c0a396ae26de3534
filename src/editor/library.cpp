#include "library.h"

#include "category.h"

#include "core/tesview.h"
#include "sheet/statebase.h"

#include <QToolBox>

Library::Library(QWidget* parent, const QList<PalettePage>& catalogue, const NodeDescriptor& programType)
    : QDockWidget(parent), m_toolBox(new QToolBox(this)), m_programType(programType)
{
    setObjectName(QStringLiteral("Library"));
    TesView::library = this;
    //: Funktionsbaustein-Bibliothek
    setWindowTitle(tr("Function block library"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setWidget(m_toolBox);
    for (const PalettePage& page : catalogue) {
        Category* category = addCategory(page.title);
        for (const NodeDescriptor& d : page.types)
            addModule(category, d);
    }
    m_programs = addCategory(tr("Programs"));
}

Library::~Library()
{
    if (TesView::library == this)
        TesView::library = nullptr;
    qDeleteAll(m_categories);
}

Category* Library::addCategory(const QString& title)
{
    auto* category = new Category(m_toolBox, title);
    m_toolBox->addItem(category->page(), title);
    m_categories.append(category);
    return category;
}

void Library::addModule(Category* category, const NodeDescriptor& d)
{
    for (unsigned i = 0; i < d.numSubTypes(); ++i)
        category->add(d + int(i), -1);
}

// The drag carries the program's id to the flow-control program, whose program block then runs it.
void Library::addState(StateBase* state)
{
    if (!state)
        return;
    NodeDescriptor d = m_programType;
    d.addData(int(state->getId()));
    d.setSubName(0, state->getCaption());
    m_programs->add(d, int(state->getId()));
}

void Library::removeState(int id)
{
    m_programs->removeItem(id);
}

void Library::updateStateName(StateBase* state)
{
    if (state)
        m_programs->setItemName(int(state->getId()), state->getCaption());
}

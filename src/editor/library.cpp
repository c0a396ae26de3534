#include "library.h"

#include "category.h"
#include "toolbutton.h"

#include "core/tesview.h"
#include "sheet/statebase.h"

#include <QScrollArea>
#include <QStyle>
#include <QStyleOption>
#include <QToolBox>

#include <algorithm>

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
    fitWidth();
    // The open page is built now, the others when they are first opened.
    const auto build = [this](int index) {
        if (Category* page = m_categories.value(index))
            page->ensureBuilt();
    };
    build(m_toolBox->currentIndex());
    connect(m_toolBox, &QToolBox::currentChanged, this, build);
}

// As wide as the widest block button and a scroll bar, so the dock keeps its width whichever
// page is open, and wide enough for its whole title beside the title bar's buttons (a German
// title is longer than any button).
void Library::fitWidth()
{
    int widest = 0;
    ToolButton prototype(nullptr, NodeDescriptor());
    for (const Category* category : m_categories)
        widest = std::max(widest, category->widestButton(prototype));
    QStyleOptionDockWidget title;
    title.initFrom(this);
    title.rect = QRect(0, 0, 1000, fontMetrics().height());
    title.title = windowTitle();
    title.closable = features().testFlag(QDockWidget::DockWidgetClosable);
    title.floatable = features().testFlag(QDockWidget::DockWidgetFloatable);
    const int besideTitle =
        title.rect.width() - style()->subElementRect(QStyle::SE_DockWidgetTitleBarText, &title, this).width();
    const int titleWidth =
        fontMetrics().horizontalAdvance(windowTitle()) + besideTitle + 2 * fontMetrics().descent() + 2;
    m_widestButton = widest;
    m_toolBox->setMinimumWidth(std::max(widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4, titleWidth));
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
    // The tool box scrolls each page in an area of its own, which took the focus on the way to the
    // buttons without showing it; Tab goes to the buttons, and the area follows the focused one.
    for (QWidget* w = category->page()->parentWidget(); w && w != m_toolBox; w = w->parentWidget()) {
        if (qobject_cast<QScrollArea*>(w))
            w->setFocusPolicy(Qt::NoFocus);
    }
    m_categories.append(category);
    return category;
}

void Library::addModule(Category* category, const NodeDescriptor& d)
{
    for (unsigned i = 0; i < d.numSubTypes(); ++i)
        category->addLater(d + int(i));
}

// The drag carries the program's id to the flow-control program, whose program block then runs it.
void Library::addState(StateBase* state)
{
    if (!state)
        return;
    NodeDescriptor d = m_programType;
    d.addData(int(state->getId()));
    d.setSubName(0, state->getCaption());
    m_programs->add(d, int(state->getId()))->setWidthLimit(m_widestButton);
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

#include "options.h"

#include "joystickoptions.h"
#include "networkingoptions.h"
#include "optionscontent.h"
#include "optionsdialog.h"
#include "screenfit.h"
#include "securityoptions.h"
#include "stepmodeoptions.h"
#include "workspacesizeoptions.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

Options::PageFactory& opcClientPage()
{
    static Options::PageFactory factory;
    return factory;
}

} // namespace

void Options::setOpcClientPage(PageFactory factory)
{
    opcClientPage() = std::move(factory);
}

Options::Options(QWidget* parent, StateBase* sheet)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_sheet(sheet)
{
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(tr("Options"));
    buildFrame();
    m_tree->setRootIsDecorated(true);
    m_tree->setHeaderLabel(tr("Options"));
    addPage(tr("Joysticks"), new JoystickOptions(m_content));
    addPage(tr("Workspace"), new WorkspaceSizeOptions(m_content, m_sheet));
    addPage(tr("Stepmode"), new StepmodeOptions(m_content, m_sheet));
    addPage(tr("Security"), new SecurityOptions(m_content));
    addPage(tr("Networking"), new NetworkingOptions(m_content));
    if (opcClientPage())
        addPage(tr("OPC Client"), opcClientPage()(m_content));
    buildButtons();
    setMinimumSize(550, 300);
    resize(550, 300);
    ScreenFit::keep(this);
    m_tree->sortItems(0, Qt::AscendingOrder);
    // No page is chosen until the user chooses one, but the first entry is the current one, so
    // that the tree shows where its focus is and the arrow keys start from there.
    m_tree->clearSelection();
    m_tree->selectionModel()->setCurrentIndex(m_tree->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &Options::selectionChanged);
}

void Options::buildFrame()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_tree = new QTreeWidget(m_splitter);
    m_tree->setFixedWidth(150);
    m_tree->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_tree->setColumnCount(1);
    m_tree->header()->hide();
    m_tree->setSortingEnabled(true);
    m_content = new OptionsContent(m_splitter);
    m_content->setMinimumWidth(398);
    layout->addWidget(m_splitter, 1);
}

// Made after the pages: Tab follows the order in which widgets were made, and leads from the tree
// through the shown page to the buttons.
void Options::buildButtons()
{
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(line);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(tr("Ok"), this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &Options::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &Options::cancelClicked);
}

void Options::addPage(const QString& label, OptionsDialog* page)
{
    auto* item = new QTreeWidgetItem(m_tree, QStringList(label));
    m_pages.insert(item, page);
    if (page && page->widget())
        page->widget()->hide();
}

OptionsDialog* Options::page(const QString& label) const
{
    for (auto it = m_pages.cbegin(); it != m_pages.cend(); ++it) {
        if (it.key()->text(0) == label)
            return it.value();
    }
    return nullptr;
}

void Options::selectionChanged()
{
    m_content->removeContent();
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    OptionsDialog* page = selected.isEmpty() ? nullptr : m_pages.value(selected.first());
    if (size() != m_grownSize)
        m_ownSize = size();
    if (page && page->widget())
        m_content->setContent(page->widget());
    // The dialog's own minimum keeps the layout from enlarging it, so a page larger than the
    // content area (the OPC page) would be cut off: the dialog grows by what the area lacks, and
    // shrinks back to its own size once a smaller page follows. The area may itself stick out of
    // the dialog already (its minimum width).
    const QSize wanted = page && page->widget() ? m_content->minimumSizeHint().expandedTo(m_content->minimumSize())
                                                : m_content->minimumSize();
    const QSize shown = QRect(m_content->mapTo(this, QPoint(0, 0)), m_content->size()).intersected(rect()).size();
    const QSize grown = (size() + wanted - shown).expandedTo(m_ownSize);
    if (grown != size())
        resize(grown);
    // A small screen may leave the dialog less than it asked for; the page then scrolls.
    m_grownSize = size();
}

void Options::okClicked()
{
    for (OptionsDialog* page : std::as_const(m_pages)) {
        if (page)
            page->apply();
    }
    accept();
}

void Options::cancelClicked()
{
    reject();
}

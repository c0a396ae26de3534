/*
 * Builds a palette page of tool buttons and finds them again by id. Descriptors wait in m_later
 * until a call needs real buttons; add(), button() and buttons() all make the waiting ones first,
 * and through button() so do renaming and removing. The layout sets the order on the page, while
 * the button group maps ids to buttons.
 */
#include "category.h"

#include "toolbutton.h"

#include <QButtonGroup>
#include <QList>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <utility>

Category::Category(QWidget* parent, const QString& name)
    : m_page(new QWidget(parent)), m_layout(new QVBoxLayout(m_page)), m_group(new QButtonGroup(this)), m_name(name)
{
    m_page->setObjectName(name);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // This stretch stays the last layout entry and pushes the buttons to the top.
    m_layout->addStretch(1);
    QPalette p = m_page->palette();
    p.setColor(QPalette::Window, Qt::white);
    m_page->setPalette(p);
    m_page->setAutoFillBackground(true);
    m_group->setExclusive(false);
}

// The page widget belongs to the tool box and goes with it.
Category::~Category() = default;

QList<ToolButton*> Category::buttons() const
{
    ensureBuilt();
    QList<ToolButton*> result;
    // The cast holds because makeButton() is the only place that fills the group, always with a
    // ToolButton.
    for (QAbstractButton* b : m_group->buttons())
        result << static_cast<ToolButton*>(b);
    return result;
}

ToolButton* Category::button(int id) const
{
    ensureBuilt();
    return static_cast<ToolButton*>(m_group->button(id));
}

void Category::addLater(const NodeDescriptor& d)
{
    m_later.append(d);
}

void Category::ensureBuilt() const
{
    // Built once: the list is emptied before the buttons are made, so a button that asks its page
    // while it is made finds it built.
    const QList<NodeDescriptor> later = std::exchange(m_later, {});
    for (const NodeDescriptor& d : later)
        makeButton(d, -1);
}

// Measures without building the waiting buttons; prototype is left with the last waiting
// descriptor.
int Category::widestButton(ToolButton& prototype) const
{
    int widest = 0;
    for (const QWidget* b : m_page->findChildren<QWidget*>())
        widest = std::max(widest, b->sizeHint().width());
    for (const NodeDescriptor& d : m_later) {
        prototype.setDescriptor(d);
        widest = std::max(widest, prototype.sizeHint().width());
    }
    return widest;
}

ToolButton* Category::add(const NodeDescriptor& d, int id)
{
    // Waiting buttons go in first, so the new one lands below them.
    ensureBuilt();
    return makeButton(d, id);
}

ToolButton* Category::makeButton(const NodeDescriptor& d, int id) const
{
    auto* b = new ToolButton(m_page, d);
    // The index count() - 1 is that of the closing stretch, so the button goes in just above it.
    m_layout->insertWidget(m_layout->count() - 1, b);
    m_group->addButton(b, id);
    // A child added to a page that is already visible stays hidden until it is shown.
    b->show();
    return b;
}

void Category::removeItem(int id)
{
    ToolButton* b = button(id);
    // An id without a button is ignored.
    if (!b)
        return;
    m_group->removeButton(b);
    delete b;
}

void Category::setItemName(int id, const QString& name)
{
    if (ToolButton* b = button(id))
        b->setName(name);
}

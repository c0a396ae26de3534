/*
 * Swaps what stands under a caption bar: a centred hint or one page. Both states use the same
 * horizontal layout, with items moved in and out rather than rebuilt, so m_page must always tell
 * which set the layout holds.
 */
#include "optionscontent.h"

#include "fullsizescrollarea.h"
#include "optionscontentcaption.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

OptionsContent::OptionsContent(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_caption = new OptionsContentCaption(this);
    layout->addWidget(m_caption);
    m_area = new QHBoxLayout;
    layout->addLayout(m_area, 1);
    m_hint = new QLabel(tr("Select an option from the left."), this);
    m_before = new QSpacerItem(121, 26, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_after = new QSpacerItem(121, 26, QSizePolicy::Expanding, QSizePolicy::Minimum);
    m_area->addItem(m_before);
    m_area->addWidget(m_hint);
    m_area->addItem(m_after);
    m_scroll = new FullSizeScrollArea(this);
    m_scroll->hide();
}

// While a page is shown the two spacers are out of the layout, which deletes only what it holds.
OptionsContent::~OptionsContent()
{
    if (m_page) {
        delete m_before;
        delete m_after;
    }
}

void OptionsContent::setContent(QWidget* page)
{
    if (!page)
        return;
    // Returns to the hint state first, also when a page is already shown, so the lines below find
    // the spacers and the hint in the layout.
    removeContent();
    m_area->removeItem(m_before);
    m_area->removeWidget(m_hint);
    m_area->removeItem(m_after);
    m_hint->hide();
    m_caption->setCaption(page->windowTitle());
    m_scroll->setWidget(page);
    m_area->addWidget(m_scroll);
    m_page = page;
    // removeContent hides a page explicitly, so showing the scroll area alone would not bring back
    // a page shown before.
    page->show();
    m_scroll->show();
}

void OptionsContent::removeContent()
{
    // The caption is cleared before the check, so it ends up empty even when no page was shown.
    m_caption->setCaption(QString());
    if (!m_page)
        return;
    m_scroll->hide();
    m_area->removeWidget(m_scroll);
    // Back to the content area, which owns every page while the dialog lives.
    m_scroll->takeWidget();
    m_page->setParent(this);
    m_page->hide();
    m_page = nullptr;
    m_area->addItem(m_before);
    m_area->addWidget(m_hint);
    m_area->addItem(m_after);
    m_hint->show();
}

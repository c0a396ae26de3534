#include "channeldialog.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <utility>

ChannelDialog::ChannelDialog(DialogView* view, StateNode* block, Choices choices, Current current, Choose choose)
    : NodeDialog(view, block, {}),
      m_choices(std::move(choices)),
      m_current(std::move(current)),
      m_choose(std::move(choose))
{}

// An index from a file beyond the list leaves the list on " --- ": the block keeps the index.
QWidget* ChannelDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    m_list = new QComboBox(content);
    m_list->addItems(m_choices());
    const unsigned current = m_current();
    m_list->setCurrentIndex(current < unsigned(m_list->count()) ? int(current) : 0);
    layout->addWidget(m_list);
    connect(m_list, &QComboBox::activated, this, &ChannelDialog::channelChosen);
    return content;
}

void ChannelDialog::channelChosen(int position)
{
    if (!node())
        return;
    setEdited();
    m_choose(unsigned(position));
}

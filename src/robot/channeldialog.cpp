/*
 * Builds one combo-box page for blocks that differ in type. The two factories check the host and
 * block types, then wrap the block's own calls in three functions: list the choices, read the
 * current index, store a new one. The page fills itself from the first two, and a user's choice
 * goes back through the third.
 */
#include "channeldialog.h"

#include "channelblock.h"
#include "dialogview.h"
#include "distance.h"
#include "robotio.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <utility>

ChannelDialog::ChannelDialog(DialogView* view, StateNode* block, Choices choices, Current current, Choose choose)
    : NodeDialog(view, block, {}),
      m_choices(std::move(choices)),
      m_current(std::move(current)),
      m_choose(std::move(choose))
{}

QWidget* ChannelDialog::forChannelBlock(DialogHost* host, StateNode* node)
{
    auto* view = dynamic_cast<DialogView*>(host);
    auto* block = dynamic_cast<ChannelBlock*>(node);
    if (!view || !block)
        return nullptr;
    // The functions keep the bare block pointer, so channelChosen() checks node() before it calls
    // the one that stores.
    return new ChannelDialog(
        view, block, [block] { return block->listChoices(); }, [block] { return block->channel(); },
        [block](unsigned k) { block->setChannel(k); });
}

QWidget* ChannelDialog::forDistance(DialogHost* host, StateNode* node)
{
    auto* view = dynamic_cast<DialogView*>(host);
    auto* block = dynamic_cast<Distance*>(node);
    if (!view || !block)
        return nullptr;
    const auto sensors = [] {
        const RobotIo* io = RobotIo::instance();
        return Distance::choices(io ? io->numDistanceSensors() : 0);
    };
    return new ChannelDialog(
        view, block, sensors, [block] { return block->sensor(); }, [block](unsigned n) { block->setDistance(n); });
}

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
    // The position in the list is the block's index: with eight channels the list has nine
    // entries, so index 8 selects the last one and index 9 falls back to 0.
    m_list->setCurrentIndex(current < unsigned(m_list->count()) ? int(current) : 0);
    layout->addWidget(m_list);
    // activated comes from the user's choice alone, not from setCurrentIndex(), so opening the
    // page does not mark the program edited.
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

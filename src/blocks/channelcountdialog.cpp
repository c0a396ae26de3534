/*
 * Shows a labelled spin box for a block's channel count, hands each change to the subclass and
 * displays the count that the block really reached.
 */
#include "channelcountdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

ChannelCountDialog::ChannelCountDialog(DialogView* view, StateNode* block, QString label, int minimum, int maximum)
    : NodeDialog(view, block, {}), m_label(std::move(label)), m_minimum(minimum), m_maximum(maximum)
{}

QWidget* ChannelCountDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(m_label, content));
    m_spinBox = new QSpinBox(content);
    // The range comes first: a new spin box allows only 0 to 99 and would clamp a larger count.
    m_spinBox->setRange(m_minimum, m_maximum);
    m_spinBox->setValue(int(channels()));
    layout->addWidget(m_spinBox);
    connect(m_spinBox, &QSpinBox::valueChanged, this, &ChannelCountDialog::valueChanged);
    return content;
}

void ChannelCountDialog::valueChanged(int n)
{
    const unsigned reached = setChannels(unsigned(n));
    slotsChanged();
    setEdited();
    // Writing back a differing count would otherwise emit valueChanged and enter this slot again.
    const QSignalBlocker quiet(m_spinBox);
    m_spinBox->setValue(int(reached));
}

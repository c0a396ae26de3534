#include "channelparamsbase.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QHBoxLayout* row(QVBoxLayout* column)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    column->addLayout(layout);
    return layout;
}

} // namespace

ChannelParamsBase::ChannelParamsBase(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ChannelParamsBase"));
    // No minimum of its own: a layout takes one given in place of what the texts need, and the
    // panel's page, shrunk to it by the grip, pressed "V-Position:" and "0.5 / YDiv" into it.
    // Fixed, the panel is never laid out smaller than its texts ask.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(11, 11, 11, 11);
    column->setSpacing(6);
    channelVisible = new QCheckBox(this);
    column->addWidget(channelVisible);

    QHBoxLayout* position = row(column);
    vpositionTextLabel = new QLabel(this);
    position->addWidget(vpositionTextLabel);
    yplusPb = smallButton(position);
    yminusPb = smallButton(position);

    QHBoxLayout* scale = row(column);
    plusPb = smallButton(scale);
    minusPb = smallButton(scale);
    scaleY_Label = new QLabel(this);
    scale->addWidget(scaleY_Label);

    QHBoxLayout* trigger = row(column);
    trigger_pushButton = new QPushButton(this);
    trigger_pushButton->setMaximumSize(40, 25);
    trigger->addWidget(trigger_pushButton);
    tplusPb = smallButton(trigger);
    tminusPb = smallButton(trigger);
    languageChange();
    resize(sizeHint().expandedTo(QSize(146, 134)));
}

QPushButton* ChannelParamsBase::smallButton(QHBoxLayout* row)
{
    auto* button = new QPushButton(this);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMaximumWidth(30);
    row->addWidget(button);
    return button;
}

void ChannelParamsBase::languageChange()
{
    //: Anzeigen
    channelVisible->setText(tr("Show"));
    //: V-Position:
    vpositionTextLabel->setText(tr("V-Position:"));
    for (QPushButton* plus : {yplusPb, plusPb, tplusPb})
        plus->setText(QStringLiteral("+"));
    for (QPushButton* minus : {yminusPb, minusPb, tminusPb})
        minus->setText(QStringLiteral("-"));
}

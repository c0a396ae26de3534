/*
 * Turns a plain button click into a signal carrying the button's channel.
 */
#include "channelpushbutton.h"

ChannelPushButton::ChannelPushButton(QWidget* parent, unsigned channel) : QPushButton(parent), m_channel(channel)
{
    setFixedSize(45, 25);
    connect(this, &QAbstractButton::clicked, this, [this] { emit clicked(m_channel); });
}

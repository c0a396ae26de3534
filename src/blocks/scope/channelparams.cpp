/*
 * Edits one scope channel through buttons and a check box. The settings live in the Scope block: a
 * click changes them there through m_scope and then emits paramsChanged. Only the trigger mode has
 * a copy here, m_triggerMode, which showTriggerMode() writes back to the block. The constructor
 * sets the panel up by running the same slots that clicks use; nothing is connected to
 * paramsChanged yet, so those first signals reach nobody.
 */
#include "channelparams.h"

#include "scope.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

ChannelParams::ChannelParams(QWidget* parent, unsigned channel, Scope* scope)
    : ChannelParamsBase(parent), m_channel(channel), m_scope(scope)
{
    // Index 0, the mode "off", keeps a null pixmap; the button shows a text instead.
    m_triggerPixmap[1] = QPixmap(QStringLiteral(":/images/scope_risingedge.png"));
    m_triggerPixmap[2] = QPixmap(QStringLiteral(":/images/scope_fallingedge.png"));
    const ScopeChannel& c = scope->channel(channel);
    positionY_slider_valueChanged_Slot(c.positionSteps);
    updateScaleY();
    // A mode a file gave outside 0 .. 2 is brought back into it, as the button cycles.
    m_triggerMode = unsigned(c.trigger.load()) % 3;
    // Puts the reduced mode back into the block as well: a 5 from a file becomes 2 in both places.
    showTriggerMode();
    trigger_slider_valueChanged_Slot(c.triggerSteps);
    // Filled before the toggled slot is called below, which enables or disables the panel by going
    // through this list.
    m_widgets = {yplusPb,      yminusPb,           tplusPb,           tminusPb, plusPb, minusPb,
                 scaleY_Label, trigger_pushButton, vpositionTextLabel};
    //: Kanal %1
    channelVisible->setText(tr("Channel %1").arg(channel + 1));
    channelVisible->setChecked(c.enable);
    // Called directly because the signal is connected only afterwards. Setting an unchecked box to
    // unchecked would send no signal anyway, and a channel that is off still needs its grey title
    // and disabled widgets.
    channel_pushButton_toggled_Slot(c.enable);

    connect(channelVisible, &QCheckBox::toggled, this, &ChannelParams::channel_pushButton_toggled_Slot);
    connect(trigger_pushButton, &QPushButton::clicked, this, &ChannelParams::trigger_pushButton_clicked_Slot);
    connect(plusPb, &QPushButton::clicked, this, &ChannelParams::plus_clicked_Slot);
    connect(minusPb, &QPushButton::clicked, this, &ChannelParams::minus_clicked_Slot);
    connect(yplusPb, &QPushButton::clicked, this, &ChannelParams::yplus_clicked_Slot);
    connect(yminusPb, &QPushButton::clicked, this, &ChannelParams::yminus_clicked_Slot);
    connect(tplusPb, &QPushButton::clicked, this, &ChannelParams::tplus_clicked_Slot);
    connect(tminusPb, &QPushButton::clicked, this, &ChannelParams::tminus_clicked_Slot);
}

void ChannelParams::updateScaleY()
{
    scaleY_Label->setText(m_scope->yScaleString(m_channel) + QStringLiteral(" / YDiv"));
}

void ChannelParams::setWidgetsEnable(bool on)
{
    for (QWidget* w : m_widgets)
        w->setEnabled(on);
}

void ChannelParams::setTitleColor(const QColor& color)
{
    QPalette p = channelVisible->palette();
    // Sets both roles, as styles differ in which of them they use for a check box's text.
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::ButtonText, color);
    channelVisible->setPalette(p);
}

void ChannelParams::positionY_slider_valueChanged_Slot(int steps)
{
    m_scope->setPositionSteps(m_channel, steps);
    emit paramsChanged(m_channel);
}

void ChannelParams::trigger_slider_valueChanged_Slot(int steps)
{
    m_scope->setTriggerSteps(m_channel, steps);
    emit paramsChanged(m_channel);
}

// The level buttons mean nothing while the trigger is off; switching the channel on enables
// every widget of the panel, them included.
void ChannelParams::showTriggerMode()
{
    trigger_pushButton->setIcon(m_triggerPixmap[m_triggerMode]);
    //: Aus
    trigger_pushButton->setText(m_triggerMode == Scope::OFF ? tr("Off") : QString());
    m_scope->channel(m_channel).trigger = int(m_triggerMode);
    tplusPb->setEnabled(m_triggerMode != Scope::OFF);
    tminusPb->setEnabled(m_triggerMode != Scope::OFF);
}

void ChannelParams::trigger_pushButton_clicked_Slot()
{
    // Cycles 0, 1, 2 and back to 0, which keeps the index within the three pixmaps.
    m_triggerMode = (m_triggerMode + 1) % 3;
    showTriggerMode();
    emit paramsChanged(m_channel);
}

void ChannelParams::channel_pushButton_toggled_Slot(bool on)
{
    setTitleColor(on ? Scope::channelColor(m_channel) : QColor(Qt::gray));
    setWidgetsEnable(on);
    m_scope->channel(m_channel).enable = on;
    emit paramsChanged(m_channel);
}

void ChannelParams::plus_clicked_Slot()
{
    // The scale is changed first, since updateScaleY() takes its text from the block.
    m_scope->increaseScaleY(m_channel);
    updateScaleY();
    emit paramsChanged(m_channel);
}

void ChannelParams::minus_clicked_Slot()
{
    m_scope->decreaseScaleY(m_channel);
    updateScaleY();
    emit paramsChanged(m_channel);
}

void ChannelParams::yplus_clicked_Slot()
{
    // Counts from the step number the block holds now, so the panel needs no copy that could go
    // stale; the other three step buttons do the same.
    positionY_slider_valueChanged_Slot(m_scope->channel(m_channel).positionSteps + 1);
}

void ChannelParams::yminus_clicked_Slot()
{
    positionY_slider_valueChanged_Slot(m_scope->channel(m_channel).positionSteps - 1);
}

void ChannelParams::tplus_clicked_Slot()
{
    trigger_slider_valueChanged_Slot(m_scope->channel(m_channel).triggerSteps + 1);
}

void ChannelParams::tminus_clicked_Slot()
{
    trigger_slider_valueChanged_Slot(m_scope->channel(m_channel).triggerSteps - 1);
}

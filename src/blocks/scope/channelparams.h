#pragma once

#include "channelparamsbase.h"

#include <QList>
#include <QPixmap>

class Scope;

// A scope channel's settings: on/off, vertical offset, Y scale, trigger mode and level. Every
// change is written to the block at once and announced with paramsChanged.
class ChannelParams : public ChannelParamsBase
{
    Q_OBJECT

public:
    ChannelParams(QWidget* parent, unsigned channel, Scope* scope);

    unsigned triggerMode() const { return m_triggerMode; }
    void updateScaleY();
    void setWidgetsEnable(bool on);
    const QList<QWidget*>& channelWidgets() const { return m_widgets; }

signals:
    void paramsChanged(unsigned channel);

private slots:
    void positionY_slider_valueChanged_Slot(int steps);
    void trigger_pushButton_clicked_Slot();
    void trigger_slider_valueChanged_Slot(int steps);
    void channel_pushButton_toggled_Slot(bool on);
    void plus_clicked_Slot();
    void minus_clicked_Slot();
    void yplus_clicked_Slot();
    void yminus_clicked_Slot();
    void tplus_clicked_Slot();
    void tminus_clicked_Slot();

private:
    void showTriggerMode();
    void setTitleColor(const QColor& color);

    unsigned m_triggerMode = 0;
    QPixmap m_triggerPixmap[3];
    unsigned m_channel;
    QList<QWidget*> m_widgets;
    Scope* m_scope;
};

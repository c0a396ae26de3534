#pragma once

#include "channelblock.h"

class ValueSlot;

// The voltage at one of the robot's analog inputs (main type 33).
class ADC : public ChannelBlock
{
    Q_OBJECT

public:
    ADC(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // GUI thread: the input, counted from 1 (0: none, reads 0 V).
    void setADC(unsigned k) { setChannel(k); }
    // The dialog's input list for the robot's inputs (none without a robot library).
    static QStringList choices();

protected:
    QStringList listChoices() const override { return choices(); }
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotVolts;
    float m_volts = 0.0f;
};

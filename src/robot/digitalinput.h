#pragma once

#include "channelblock.h"

class ValueSlot;

// The state of one of the robot's digital inputs, 0 or 1 (main type 32).
class DigitalInput : public ChannelBlock
{
    Q_OBJECT

public:
    DigitalInput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // GUI thread: the input, counted from 1 (0: none, reads 0).
    void setDi(unsigned k) { setChannel(k); }
    // The dialog's input list for the robot's inputs (none without a robot library).
    static QStringList choices();

protected:
    QStringList listChoices() const override { return choices(); }
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotState;
    int m_state = 0;
};

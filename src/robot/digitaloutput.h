#pragma once

#include "channelblock.h"

class ValueSlot;

// Sets one of the robot's digital outputs (main type 34) to the level of its input, in every
// cycle. The output keeps its last level on the robot when the program stops.
class DigitalOutput : public ChannelBlock
{
    Q_OBJECT

public:
    DigitalOutput(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // GUI thread: the output, counted from 1 (0: none).
    void setDo(unsigned k) { setChannel(k); }
    // The dialog's output list for the robot's outputs (none without a robot library).
    static QStringList choices();

protected:
    QStringList listChoices() const override { return choices(); }
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotLevel;
    bool m_level = false;
};

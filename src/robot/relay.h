#pragma once

#include "channelblock.h"

class ValueSlot;

// Switches one of the robot's two relays (main type 44) to the level of its input, in every
// cycle. The relay keeps its last state when the program stops.
class Relay : public ChannelBlock
{
    Q_OBJECT

public:
    static constexpr unsigned RELAYS = 2;

    Relay(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // GUI thread: the relay, counted from 1 (0: none).
    void setDo(unsigned k) { setChannel(k); }
    // The dialog's relay list: " --- " and the robot's two relays.
    static QStringList choices();

protected:
    QStringList listChoices() const override { return choices(); }
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotLevel;
    bool m_level = false;
};

#pragma once

#include "channelcountdialog.h"

class ValueDemultiplexer;

// The demultiplexer's number of data inputs ("Select" comes on top).
class ValueDemultiplexerDialog : public ChannelCountDialog
{
    Q_OBJECT

public:
    ValueDemultiplexerDialog(DialogView* view, ValueDemultiplexer* block);

protected:
    unsigned channels() const override;
    unsigned setChannels(unsigned count) override;

private:
    ValueDemultiplexer* m_block;
};

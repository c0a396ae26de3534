/*
 * Fits the general channel count dialog to a multiplexer by overriding how the count is read and
 * set.
 */
#pragma once

#include "channelcountdialog.h"

class ValueMultiplexer;

// The multiplexer's number of outputs.
class ValueMultiplexerDialog : public ChannelCountDialog
{
    Q_OBJECT

public:
    ValueMultiplexerDialog(DialogView* view, ValueMultiplexer* block);

protected:
    unsigned channels() const override;
    unsigned setChannels(unsigned count) override;

private:
    ValueMultiplexer* m_block;
};

/*
 * Hands the general channel count dialog the multiplexer's limits and passes each read and change
 * of the count on to the block, keeping no copy here.
 */
#include "valuemultiplexerdialog.h"

#include "valuemultiplexer.h"

ValueMultiplexerDialog::ValueMultiplexerDialog(DialogView* view, ValueMultiplexer* block)
    //: Anzahl Ausgänge:
    : ChannelCountDialog(view, block, tr("Output channels:"), int(ValueMultiplexer::MINCHANNELS),
                         int(ValueMultiplexer::MAXCHANNELS)),
      m_block(block)
{}

unsigned ValueMultiplexerDialog::channels() const
{
    return m_block->getDescriptor().numRightSlots();
}

unsigned ValueMultiplexerDialog::setChannels(unsigned count)
{
    return m_block->setNumOutputs(count);
}

/*
 * Ties the shared channel count dialog to this block: the base gets the block's limits, and reads
 * and changes of the count go straight to the block.
 */
#include "valuedemultiplexerdialog.h"

#include "valuedemultiplexer.h"

ValueDemultiplexerDialog::ValueDemultiplexerDialog(DialogView* view, ValueDemultiplexer* block)
    //: Anzahl Eingänge:
    : ChannelCountDialog(view, block, tr("Input channels:"), int(ValueDemultiplexer::MINCHANNELS),
                         int(ValueDemultiplexer::MAXCHANNELS)),
      m_block(block)
{}

unsigned ValueDemultiplexerDialog::channels() const
{
    return m_block->numInputs();
}

unsigned ValueDemultiplexerDialog::setChannels(unsigned count)
{
    return m_block->setNumInputs(count);
}

/*
 * Lets the user set how many vectors the sum or difference takes, by forwarding the count to the
 * block, which answers with the number it reached.
 */
#include "vectormathdialog.h"

#include "vectormath.h"

VectorMathDialog::VectorMathDialog(DialogView* view, VectorMath* block)
    //: Anzahl Eingänge:
    : ChannelCountDialog(view, block, tr("Inputchannels:"), int(VectorMath::MININPUTS), int(VectorMath::MAXINPUTS)),
      m_block(block)
{}

unsigned VectorMathDialog::channels() const
{
    return m_block->getDescriptor().numLeftSlots();
}

unsigned VectorMathDialog::setChannels(unsigned count)
{
    return m_block->setNumInputs(count);
}

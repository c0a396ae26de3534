#pragma once

#include "channelcountdialog.h"

class VectorMath;

// The number of vectors the sum or difference takes.
class VectorMathDialog : public ChannelCountDialog
{
    Q_OBJECT

public:
    VectorMathDialog(DialogView* view, VectorMath* block);

protected:
    unsigned channels() const override;
    unsigned setChannels(unsigned count) override;

private:
    VectorMath* m_block;
};

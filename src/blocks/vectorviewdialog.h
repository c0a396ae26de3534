#pragma once

#include "channelcountdialog.h"

class VectorView;
class VectorViewDialogDraw;

// The vector display: the drawing of the block's vectors above the number of inputs. It redraws
// on every update event the running block posts.
class VectorViewDialog : public ChannelCountDialog
{
    Q_OBJECT

public:
    VectorViewDialog(DialogView* view, VectorView* block);

    VectorViewDialogDraw* drawing() const { return m_draw; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;
    unsigned channels() const override;
    unsigned setChannels(unsigned count) override;

private slots:
    void updateCustomWidget_Slot(int code);

private:
    VectorView* m_block;
    VectorViewDialogDraw* m_draw = nullptr;
};

/*
 * Puts the drawing of a block's vectors above the control for the number of inputs. An update
 * event redraws the picture from the block's current vectors, while a changed count goes straight
 * to the block.
 */
#include "vectorviewdialog.h"

#include "vectorview.h"
#include "vectorviewdialogdraw.h"

#include <QVBoxLayout>

VectorViewDialog::VectorViewDialog(DialogView* view, VectorView* block)
    //: Anzahl Eingänge:
    : ChannelCountDialog(view, block, tr("Input channels:"), int(VectorView::MININPUTS), int(VectorView::MAXINPUTS)),
      m_block(block)
{}

QWidget* VectorViewDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_draw = new VectorViewDialogDraw(content, m_block);
    // Stretch 1 gives the drawing the spare height, so the count row stays at its own size.
    layout->addWidget(m_draw, 1);
    layout->addWidget(ChannelCountDialog::createCustomWidget(content));
    // Connected only once m_draw exists, because the slot uses it unchecked.
    connect(this, &NodeDialog::updateCustomWidget, this, &VectorViewDialog::updateCustomWidget_Slot);
    return content;
}

unsigned VectorViewDialog::channels() const
{
    return m_block->getDescriptor().numLeftSlots();
}

// The drawing follows at the next update event or resize.
unsigned VectorViewDialog::setChannels(unsigned count)
{
    return m_block->setNumInputs(count);
}

void VectorViewDialog::updateCustomWidget_Slot(int)
{
    m_draw->refreshPixmap();
    m_draw->update();
}

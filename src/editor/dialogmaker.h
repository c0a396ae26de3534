#pragma once

#include "dialogview.h"
#include "nodedialog.h"

class DialogHost;
class StateNode;

// Makers of block dialogs, which the table of block types registers with each type. A block dialog
// lives in the editor's dialog view; any other host gets no dialog from them, and the block then
// falls back to the default dialog maker.

// The block's own dialog class, built from the view and the block.
template <typename Dialog, typename Block>
QWidget* makeDialog(DialogHost* host, StateNode* node)
{
    auto* view = dynamic_cast<DialogView*>(host);
    auto* block = dynamic_cast<Block*>(node);
    return view && block ? new Dialog(view, block) : nullptr;
}

// The frame with all three pages for a block without a dialog class of its own: page 0 holds only
// the sub-type selector, if the type has more than one.
inline QWidget* makePlainDialog(DialogHost* host, StateNode* node)
{
    return NodeDialog::create(host, node, {});
}

#pragma once

#include "sheet/clipboardinterface.h"
#include "sheet/statebase.h"

#include <QList>
#include <QMap>
#include <QRect>

#include <libxml/tree.h>

class Net;
class Node;
class StateView;

// The one internal clipboard of all sheets. It keeps copied blocks and nets as the project file's
// own elements under a parentless "root" element, so pasting is loading; the desktop's clipboard
// is never used. Items go only between sheets of the same kind. GUI thread only.
class Clipboard : public ClipboardInterface
{
public:
    // Loads one element of a flow-control program's copy; the chart classes install it.
    Clipboard() = default;
    ~Clipboard() override;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    bool copy(StateBase* sheet) override;
    void paste(StateBase* sheet) override;
    bool isEmpty(const StateBase* sheet) const override;

private:
    struct Pasted
    {
        QList<Node*> nodes;
        QList<Net*> nets;
        QRect bounds;
        QMap<unsigned, unsigned> ids;
    };

    void clear();
    bool write(StateView* view);
    Node* load(StateBase* sheet, xmlNode* element) const;
    void pasteNodes(StateBase* sheet, Pasted& pasted) const;
    void pasteNets(StateBase* sheet, Pasted& pasted) const;
    static void place(StateBase* sheet, StateView* view, const Pasted& pasted);

    xmlNode* m_root = nullptr;
    StateBase_t::statebase_t m_kind = StateBase_t::STATE;
};

/*
 * Carries a deleted node over to its undo: save() lets the node write its element under the
 * snapshot root, and undo() builds a new node from that element and offers it to the sheet.
 */
#include "removeaction.h"

#include "core/zxml.h"
#include "nodes/chart/stateblock.h"
#include "nodes/node/node.h"
#include "nodes/statenode.h"
#include "sheet/state.h"
#include "sheet/statechart.h"

bool RemoveAction::save(Node* node)
{
    return _root.root() && node->save(_root.root());
}

bool RemoveAction::undo()
{
    xmlNode* element = _root.firstElement();
    Node* node = element ? load(element) : nullptr;
    if (!node)
        return false;
    // A block that comes back looks like every other block of the sheet.
    if (_state->hasDatatips())
        node->showDatatips(true);
    node->show();
    if (!_state->addNode(node)) {
        // The sheet refused the node, so it still belongs to this method.
        delete node;
        return false;
    }
    return true;
}

Node* RemoveAction::load(xmlNode* element) const
{
    // The sheet's kind settles which of the two downcasts is valid.
    if (_state->kind() == StateBase_t::STATE) {
        if (zxmlIsElement(element, "node"))
            return StateNode::load(_state->canvas(), element, static_cast<State*>(_state));
        return nullptr;
    }
    auto* chart = static_cast<StateChart*>(_state);
    if (zxmlIsElement(element, "stateblock"))
        return StateBlock::load(chart->canvas(), element, chart);
    if (zxmlIsElement(element, "node"))
        return ChartNode::load(chart->canvas(), element, chart);
    return nullptr;
}

#include "removeaction.h"

#include "core/zxml.h"
#include "nodes/node/node.h"
#include "nodes/statenode.h"
#include "sheet/state.h"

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
    node->show();
    if (!_state->addNode(node)) {
        delete node;
        return false;
    }
    return true;
}

// Flow-control elements come back through their own loaders once that program kind exists.
Node* RemoveAction::load(xmlNode* element) const
{
    if (_state->kind() == StateBase_t::STATE && zxmlIsElement(element, "node"))
        return StateNode::load(_state->canvas(), element, static_cast<State*>(_state));
    return nullptr;
}

#include "netmodifiedaction.h"

#include "core/zxml.h"
#include "nodes/net.h"
#include "sheet/statebase.h"

#include <QMutexLocker>

bool NetModifiedAction::save(Net* net)
{
    _netId = net->id();
    return _root.root() && net->save(_root.root());
}

// The sheet's current net of this id goes first: loading refuses an input that another net
// already feeds, and the current net is usually the snapshot's own later state on the same inputs.
bool NetModifiedAction::undo()
{
    xmlNode* element = _root.firstElement();
    if (!element || !zxmlIsElement(element, "net"))
        return false;
    _state->removeNet(_netId);
    Net* net = load(element);
    if (!net)
        return false;
    _state->addNet(net);
    return true;
}

// Loading attaches lines to slots that a running program reads, so it holds the net mutex.
Net* NetModifiedAction::load(xmlNode* element) const
{
    QMutexLocker locker(_state->netMutex());
    return Net::load(_state->canvas(), _state, element, nullptr);
}

#include "clipboard.h"

#include "stateview.h"

#include "core/zxml.h"
#include "nodes/chart/chartnode.h"
#include "nodes/chart/stateblock.h"
#include "nodes/net.h"
#include "nodes/netline.h"
#include "nodes/node/node.h"
#include "nodes/statenode.h"
#include "sheet/state.h"
#include "sheet/statechart.h"

namespace {

StateView* editorOf(StateBase* sheet)
{
    return sheet ? dynamic_cast<StateView*>(sheet->getStateView()) : nullptr;
}

bool isElement(xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, zxmlName(name)) == 0;
}

// The pasted blocks already run in a running program: their inputs are wired under the lock.
Net* loadNet(StateBase* sheet, xmlNode* element, const QMap<unsigned, unsigned>& ids)
{
    QMutexLocker locker(sheet->netMutex());
    return Net::load(sheet->canvas(), sheet, element, &ids);
}

} // namespace

Clipboard::~Clipboard()
{
    clear();
}

void Clipboard::clear()
{
    xmlFreeNode(m_root);
    m_root = nullptr;
}

bool Clipboard::isEmpty(const StateBase* sheet) const
{
    return !m_root || !sheet || sheet->kind() != m_kind;
}

// Net lines alone are never copied, and the clipboard then keeps what it held.
bool Clipboard::copy(StateBase* sheet)
{
    StateView* view = editorOf(sheet);
    if (!view || view->selectedNodes().isEmpty())
        return false;
    clear();
    m_root = xmlNewNode(nullptr, zxmlName("root"));
    if (!write(view)) {
        clear();
        return false;
    }
    m_kind = sheet->kind();
    return true;
}

bool Clipboard::write(StateView* view)
{
    for (Node* node : view->selectedNodes()) {
        if (!node->save(m_root))
            return false;
    }
    QList<Net*> nets;
    for (NetLine* line : view->selectedNetLines()) {
        if (line->getNet() && !nets.contains(line->getNet()))
            nets.append(line->getNet());
    }
    for (Net* net : nets) {
        if (!net->save(m_root))
            return false;
    }
    return true;
}

void Clipboard::paste(StateBase* sheet)
{
    if (isEmpty(sheet))
        return;
    Pasted pasted;
    pasteNodes(sheet, pasted);
    pasteNets(sheet, pasted);
    if (StateView* view = editorOf(sheet))
        place(sheet, view, pasted);
}

Node* Clipboard::load(StateBase* sheet, xmlNode* element) const
{
    if (sheet->kind() == StateBase_t::STATE) {
        if (!isElement(element, "node"))
            return nullptr;
        return StateNode::load(sheet->canvas(), element, static_cast<State*>(sheet));
    }
    auto* chart = static_cast<StateChart*>(sheet);
    if (isElement(element, "stateblock"))
        return StateBlock::load(chart->canvas(), element, chart);
    if (isElement(element, "node"))
        return ChartNode::load(chart->canvas(), element, chart);
    return nullptr;
}

// Each block gets the sheet's next id; the map lets the nets find the copies of their blocks.
void Clipboard::pasteNodes(StateBase* sheet, Pasted& pasted) const
{
    for (xmlNode* element = m_root->children; element; element = element->next) {
        Node* node = load(sheet, element);
        if (!node)
            continue;
        const unsigned oldId = node->getId();
        node->setId(0);
        node->show();
        if (!sheet->addNode(node)) {
            delete node;
            continue;
        }
        pasted.ids.insert(oldId, node->getId());
        pasted.nodes.append(node);
        pasted.bounds = pasted.bounds.isNull() ? node->rect() : pasted.bounds.united(node->rect());
        node->showDatatips(sheet->hasDatatips());
    }
}

// A net that reaches a block which was not copied names an id outside the map and fails to load.
void Clipboard::pasteNets(StateBase* sheet, Pasted& pasted) const
{
    for (xmlNode* element = m_root->children; element; element = element->next) {
        if (!isElement(element, "net"))
            continue;
        Net* net = loadNet(sheet, element, pasted.ids);
        if (!net)
            continue;
        net->setId(0);
        if (!sheet->addNet(net)) {
            delete net;
            continue;
        }
        pasted.nets.append(net);
        pasted.bounds = pasted.bounds.isNull() ? net->rect() : pasted.bounds.united(net->rect());
    }
}

// A single block goes where the mouse was last pressed; several keep their arrangement around the
// middle of what the editor shows.
void Clipboard::place(StateBase* sheet, StateView* view, const Pasted& pasted)
{
    const QPoint offset = view->visible().center() - pasted.bounds.center();
    if (pasted.nodes.size() == 1 && pasted.nets.isEmpty()) {
        sheet->moveNode(pasted.nodes.first()->getId(), view->currentPoint());
    } else {
        sheet->moveRelative(pasted.nodes, offset);
        sheet->moveRelative(pasted.nets, offset);
    }
    view->setSelectedItems(pasted.nodes, pasted.nets);
}

#include "chartnode.h"
#include "core/xmlsink.h"

#include "core/zxml.h"
#include "nodes/chart/start.h"
#include "nodes/chart/stateblock.h"
#include "nodes/chart/sync.h"
#include "nodes/maintypes.h"
#include "nodes/node/nodeelement.h"
#include "sheet/statechart.h"

ChartNode::ChartNode(StateChart* chart, QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d)
    : Node(canvas, id, d, chart), m_chart(chart)
{}

NodeDescriptor ChartNode::descriptor()
{
    static const NodeDescriptor base = [] {
        NodeDescriptor d = Node::descriptor();
        d.addParentType(NodeType_t::CHARTNODE);
        return d;
    }();
    return base;
}

QMap<unsigned short, ChartNode::Factory>& ChartNode::createFunctions()
{
    static QMap<unsigned short, Factory> registry;
    return registry;
}

void ChartNode::registerTypes()
{
    Start::descriptor();
    StateBlock::descriptor();
    Sync::descriptor();
}

ChartNode* ChartNode::create(StateChart* chart, QGraphicsScene* canvas, const NodeDescriptor& d, unsigned id)
{
    registerTypes();
    const Factory factory = createFunctions().value(d.getMainType(), nullptr);
    return factory ? factory(chart, canvas, d, id) : nullptr;
}

bool ChartNode::save(XmlSink& out)
{
    NodeElement::write(out, _descriptor.getMainType() == MainType::ProgramBlock ? "stateblock" : "node", *this);
    return true;
}

ChartNode* ChartNode::load(QGraphicsScene* canvas, xmlNode* element, StateChart* chart)
{
    const unsigned mainType = zxmlGetProperty(element, "maintype").toUInt();
    const unsigned subType = zxmlGetProperty(element, "subtype").toUInt();
    const unsigned id = zxmlGetProperty(element, "id").toUInt();
    if (mainType > 0xffff || subType > 0xffff)
        return nullptr;
    const NodeDescriptor wanted(static_cast<unsigned short>(mainType), static_cast<unsigned short>(subType), QString());
    ChartNode* node = create(chart, canvas, wanted, id);
    if (node && !node->readElement(element)) {
        delete node;
        return nullptr;
    }
    return node;
}

bool ChartNode::readElement(xmlNode* element)
{
    return NodeElement::read(element, *this);
}

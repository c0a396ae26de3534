#include "chartnode.h"

#include "core/zxml.h"
#include "nodes/chart/start.h"
#include "nodes/chart/stateblock.h"
#include "nodes/chart/sync.h"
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

bool ChartNode::save(xmlNode* parent)
{
    const char* name = _descriptor.getMainType() == 1 ? "stateblock" : "node";
    xmlNode* element = xmlNewChild(parent, nullptr, zxmlName(name), nullptr);
    zxmlSetProperty(element, "id", QString::number(getId()));
    zxmlSetProperty(element, "maintype", QString::number(_descriptor.getMainType()));
    zxmlSetProperty(element, "subtype", QString::number(_descriptor.getSubType()));
    zxmlNewTextChild(element, "name", _descriptor.getMainName());
    const QMap<QString, QString> params = saveParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        zxmlSetProperty(zxmlNewTextChild(element, "param", it.value()), "name", it.key());
    xmlNode* workspace = xmlNewChild(element, nullptr, zxmlName("workspace"), nullptr);
    xmlNode* position = xmlNewChild(workspace, nullptr, zxmlName("position"), nullptr);
    // Loading needs positive positions, as for function blocks.
    zxmlSetProperty(position, "x", QString::number(qMax(1, pos().x())));
    zxmlSetProperty(position, "y", QString::number(qMax(1, pos().y())));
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
    xmlNode* name = zxmlGetChildByName(element, "name");
    if (!name)
        return false;
    setMainName(zxmlFirstChildText(name));
    xmlNode* position = zxmlGetChildByName(zxmlGetChildByName(element, "workspace"), "position");
    if (!position)
        return false;
    const int x = zxmlGetProperty(position, "x").toInt();
    const int y = zxmlGetProperty(position, "y").toInt();
    if (x <= 0 || y <= 0)
        return false;
    move(QPoint(x, y));
    QMap<QString, QString> params;
    for (xmlNode* child = element->children; child; child = child->next) {
        if (!zxmlIsElement(child, "param"))
            continue;
        const QString key = zxmlGetProperty(child, "name");
        if (key.isEmpty())
            return false;
        params.insert(key, zxmlFirstChildText(child));
    }
    if (!params.isEmpty())
        setParams(params);
    return true;
}

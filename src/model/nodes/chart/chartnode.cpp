#include "chartnode.h"
#include "core/xmlsink.h"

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

bool ChartNode::save(XmlSink& out)
{
    out.startElement(_descriptor.getMainType() == 1 ? "stateblock" : "node");
    out.attribute("id", static_cast<long long>(getId()));
    out.attribute("maintype", static_cast<long long>(_descriptor.getMainType()));
    out.attribute("subtype", static_cast<long long>(_descriptor.getSubType()));
    out.textElement("name", _descriptor.getMainName());
    const QMap<QString, QString> params = saveParams();
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        out.startElement("param");
        out.attribute("name", it.key());
        out.text(it.value());
        out.endElement();
    }
    out.startElement("workspace");
    out.startElement("position");
    // Loading needs positive positions, as for function blocks.
    out.attribute("x", static_cast<long long>(qMax(1, pos().x())));
    out.attribute("y", static_cast<long long>(qMax(1, pos().y())));
    out.endElement();
    out.endElement();
    out.endElement();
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

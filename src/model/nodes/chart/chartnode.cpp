/*
 * Turns project-file elements into flow-control elements and back. load checks the type numbers,
 * create finds the factory for the main type, and readElement then fills the new element from the
 * file. Factories enter the registry as a side effect of the first descriptor() call of each
 * concrete type, so create runs registerTypes before its lookup.
 */
#include "chartnode.h"
#include "core/xmlsink.h"

#include "core/fileinteger.h"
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
    // Built on first use, so a descriptor can insert its factory whatever the order in which
    // static objects are set up.
    static QMap<unsigned short, Factory> registry;
    return registry;
}

void ChartNode::registerTypes()
{
    // The returned descriptors are dropped on purpose; the calls matter because the first one runs
    // the initialiser that inserts the factory. Repeated calls insert nothing again.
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

ChartNode* ChartNode::load(QGraphicsScene* canvas, xmlNode* element, StateChart* chart, QString* reason)
{
    const QString mainText = zxmlGetProperty(element, "maintype");
    const QString subText = zxmlGetProperty(element, "subtype");
    // Text that is no number reads as 0, the start element's type and the first sub-type.
    const FileInteger mainType(mainText, 0, 0xffff);
    const FileInteger subType(subText, 0, 0xffff);
    const unsigned id = readFileId(element, "id");
    // Must come before the casts to unsigned short: 65537 would wrap to 1 there and build a
    // program block instead of being refused.
    if (!mainType.isInRange())
        //: %1: the text the file holds
        return NodeElement::refuse(
            reason, element,
            tr("its main type \"%1\" is not a whole number from 0 to 65535.").arg(NodeElement::excerpt(mainText)));
    if (!subType.isInRange())
        //: %1: the text the file holds
        return NodeElement::refuse(
            reason, element,
            tr("its sub-type \"%1\" is not a whole number from 0 to 65535.").arg(NodeElement::excerpt(subText)));
    const NodeDescriptor wanted(static_cast<unsigned short>(mainType.value()),
                                static_cast<unsigned short>(subType.value()), QString());
    // A number can pass the range check and still have no factory, as 7 does; create then gives
    // null.
    ChartNode* node = create(chart, canvas, wanted, id);
    if (!node)
        //: %1: a number; function blocks belong in function-block programs
        return NodeElement::refuse(
            reason, element, tr("its main type %1 is no element of a flow-control program.").arg(mainType.value()));
    // The caller has no pointer to the element yet, so a failed read has to delete it here.
    if (!node->readElement(element, reason)) {
        delete node;
        return nullptr;
    }
    return node;
}

bool ChartNode::readElement(xmlNode* element, QString* reason)
{
    return NodeElement::read(element, *this, {}, reason);
}

// The "net" element of project files, undo snapshots and the clipboard.
#include "core/xmltreesink.h"
#include "net.h"

#include "core/fileinteger.h"
#include "core/zxml.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/node/node.h"
#include "nodes/slots/slot.h"
#include "sheet/statebase.h"

#include <QGraphicsScene>
#include <QHash>
#include <QRectF>
#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// Rebuilds one net element; every rule a file can break makes the whole net fail.
class NetReader
{
public:
    NetReader(Net* net, QGraphicsScene* canvas, StateBase* sheet, const QMap<unsigned, unsigned>* idMap)
        : m_net(net), m_canvas(canvas), m_sheet(sheet), m_idMap(idMap)
    {}

    bool read(xmlNode* element)
    {
        // Lines name docks by number and may stand before them in the file, so slots and points
        // are read in a first pass and lines in a second.
        for (xmlNode* child = element->children; child; child = child->next) {
            if (child->type != XML_ELEMENT_NODE || zxmlIsElement(child, "line"))
                continue;
            // An element that is neither slot, point nor line fails the net.
            const bool ok =
                zxmlIsElement(child, "slot") ? readSlot(child) : zxmlIsElement(child, "point") && readPoint(child);
            if (!ok)
                return false;
        }
        for (xmlNode* child = element->children; child; child = child->next) {
            if (child->type == XML_ELEMENT_NODE && zxmlIsElement(child, "line") && !readLine(child))
                return false;
        }
        // Each dock must be the end of some line. With three docks and a single line between two
        // of them, two are used out of three and the net is refused.
        return !m_used.isEmpty() && m_used.size() == m_docks.size() && isConsistent();
    }

private:
    bool readSlot(xmlNode* e)
    {
        // No id names no block, not one that was loaded without an id.
        const unsigned nodeId = readFileId(e, "nodeid");
        Node* node = nodeId == 0 ? nullptr : m_sheet->findNode(Net::mapNodeId(nodeId, m_idMap));
        const unsigned number = readFileId(e, "id");
        // Slots and points share one number space within the element, so a number already taken by
        // either is refused; 0 stands for a missing number.
        if (!node || number == 0 || m_docks.contains(number))
            return false;
        const FileInteger side = readFileInteger(e, "position", SlotPosition_t::LEFT, SlotPosition_t::BOTTOM);
        const FileInteger channel = readFileInteger(e, "channel", 0, std::numeric_limits<int>::max());
        if (!side.isInRange() || !channel.isInRange())
            return false;
        Slot* slot = node->getSlot(SlotPosition_t::slotposition_t(side.value()), unsigned(channel.value()));
        // The same slot under two numbers would be listed twice in the net.
        if (!slot || m_slots.contains(slot))
            return false;
        // An input already fed by another net would have two sources.
        if (slot->hasDir(IoDir_t::INPUT) && slot->isA(NetDock_t::DATASLOT) && slot->isConnected())
            return false;
        m_slots.insert(slot);
        m_docks.insert(number, slot);
        (slot->hasDir(IoDir_t::INPUT) ? m_inputs : m_outputs).append(slot);
        return true;
    }

    bool readPoint(xmlNode* e)
    {
        const FileInteger number = readFileInteger(e, "id", 1, std::numeric_limits<int>::max());
        const unsigned id = unsigned(number.value());
        if (!number.isInRange() || m_docks.contains(id))
            return false;
        // The point joins the net at once, so cleanup deletes it if a later element fails.
        auto* point = new NetPoint(m_sheet, m_canvas, m_net, id);
        m_net->addPoint(point);
        // Held to the canvas before any arithmetic: snapping to the grid and the lengths of the
        // lines would overflow near the ends of the int range.
        const QRectF area = m_canvas->sceneRect();
        // The upper bound is the side of the scene, itself kept between 0 and MAXFILECOORDINATE,
        // so an oversized scene cannot widen the range.
        const auto hold = [e](const char* name, qreal side) {
            return int(
                readFileInteger(e, name, 0, static_cast<long long>(std::clamp(side, 0.0, qreal(MAXFILECOORDINATE))))
                    .value());
        };
        point->movePoint(QPoint(hold("x", area.width()), hold("y", area.height())));
        point->show();
        m_docks.insert(id, point);
        return true;
    }

    bool readLine(xmlNode* e)
    {
        // An unknown number yields a null dock, which is refused below, as is a line from a dock
        // to itself.
        NetDock* start = m_docks.value(readFileId(e, "startid"));
        NetDock* end = m_docks.value(readFileId(e, "endid"));
        if (!start || !end || start == end)
            return false;
        auto* line = new NetLine(m_sheet, m_canvas, m_net);
        m_net->addLine(line);
        // setStart has to come first: it shrinks the line to zero length, which would undo an end
        // already placed by movePoint.
        line->setStart(start);
        line->setEndDock(end);
        line->movePoint(end->getPoint(), end);
        line->show();
        start->addLine(line);
        end->addLine(line);
        // Recorded for the check at the end of read().
        m_used.insert(start);
        m_used.insert(end);
        return true;
    }

    // The slots of a net share one kind; a data net has exactly one output; every net has an
    // input and an output.
    bool isConsistent() const
    {
        if (m_inputs.isEmpty() || m_outputs.isEmpty())
            return false;
        // Kinds are compared for equality, so a slot with one differing type bit is enough to
        // refuse the net.
        const int kind = m_outputs.first()->getType();
        for (Slot* s : m_inputs + m_outputs) {
            if (s->getType() != kind)
                return false;
        }
        // Only data nets are held to a single output; nets of another kind may have several.
        return !(m_outputs.first()->isA(NetDock_t::DATASLOT) && m_outputs.size() > 1);
    }

public:
    // Handed to the net only after a successful read. If reading fails, the net's own slot lists
    // are still empty, and the slots are released through the ends of the lines.
    QList<Slot*> m_inputs, m_outputs;

private:
    Net* m_net;
    QGraphicsScene* m_canvas;
    StateBase* m_sheet;
    const QMap<unsigned, unsigned>* m_idMap;
    // From the number in the file to the dock built for it.
    QHash<unsigned, NetDock*> m_docks;
    QSet<Slot*> m_slots;
    QSet<NetDock*> m_used;
};

} // namespace

// With a map from 3 to 12, id 3 becomes 12 and id 4, which is not in it, becomes 0. Without a map
// the id is kept.
unsigned Net::mapNodeId(unsigned id, const QMap<unsigned, unsigned>* idMap)
{
    if (!idMap)
        return id;
    return idMap->value(id, 0);
}

bool Net::save(XmlSink& out) const
{
    out.startElement("net");
    out.attribute("id", static_cast<long long>(m_id));
    QHash<const NetDock*, unsigned> numbers;
    // Slots have no number of their own, so they get the ones after the point ids, valid only
    // within this element. With points 1 and 2 and the counter at 3, two inputs get 3 and 4 and
    // the output gets 5.
    unsigned number = m_nextPointId;
    const auto writeSlot = [&](const Slot* s) {
        out.startElement("slot");
        const SlotDescriptor& d = s->getDescriptor();
        out.attribute("nodeid", static_cast<long long>(s->getNode()->getId()));
        out.attribute("channel", static_cast<long long>(d.index));
        out.attribute("position", static_cast<long long>(d.side));
        out.attribute("id", static_cast<long long>(number));
        out.endElement();
        numbers.insert(s, number++);
    };
    for (const Slot* s : m_inputs)
        writeSlot(s);
    for (const Slot* s : m_outputs)
        writeSlot(s);
    for (const NetPoint* p : m_points) {
        out.startElement("point");
        out.attribute("x", double(p->pos().x()));
        out.attribute("y", double(p->pos().y()));
        out.attribute("id", static_cast<long long>(p->id()));
        out.endElement();
        numbers.insert(p, p->id());
    }
    // Lines come last because they need the numbers given out above. An end without a dock is
    // written as 0, a number that reading refuses.
    for (const NetLine* l : m_lines) {
        out.startElement("line");
        out.attribute("startid", static_cast<long long>(numbers.value(l->startDock())));
        out.attribute("endid", static_cast<long long>(numbers.value(l->endDock())));
        out.endElement();
    }
    out.endElement();
    return true;
}

bool Net::save(xmlNode* parent) const
{
    // The sink builds nodes under parent, so both forms of saving share one writer and cannot
    // drift apart.
    XmlTreeSink sink(parent);
    return save(sink);
}

Net* Net::load(QGraphicsScene* canvas, StateBase* sheet, xmlNode* element, const QMap<unsigned, unsigned>* idMap)
{
    Net* net = new Net(canvas, sheet);
    net->m_id = readFileId(element, "id");
    NetReader reader(net, canvas, sheet, idMap);
    // On failure, deleting the net also takes back the lines and points built so far and detaches
    // them from the slots.
    if (!reader.read(element))
        return cleanup(net);
    net->m_inputs = reader.m_inputs;
    net->m_outputs = reader.m_outputs;
    // The count moved while lines were read, but the net had no slots then; it has to move again
    // now that its slot lists are set.
    NetDock::wiringChanged();
    return net;
}

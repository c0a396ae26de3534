/*
 * Declares the net that ties slots, lines and points together and does the bookkeeping for them.
 * The editor's changes pass through the methods for drawing, merging and cutting, while save and
 * load carry the same structure to and from XML. Point ids come from a counter in each net, but
 * the generation number for net ids is shared by all nets. Copying is ruled out because the
 * destructor deletes the lines and points.
 */
#pragma once

#include "nodes/nodetypes.h"

#include <QList>
#include <QMap>
#include <QRect>

#include <atomic>

#include <libxml/tree.h>

class XmlSink;
class QGraphicsScene;
class NetDock;
class NetLine;
class NetPoint;
class Slot;
class StateBase;

// The wiring between slots on one sheet: output slots joined to input slots through lines and
// net points, forming a tree. A net stores no value: inputs pull from its first output.
class Net
{
public:
    Net(QGraphicsScene* canvas, StateBase* sheet);
    ~Net();
    Net(const Net&) = delete;
    Net& operator=(const Net&) = delete;

    static Net* cleanup(Net* net);

    StateBase* parent() const { return m_sheet; }
    unsigned id() const { return m_id; }
    void setId(unsigned id)
    {
        m_id = id;
        // Relaxed order suffices for noticing a change, but it does not order access to any other
        // data.
        s_idGeneration.fetch_add(1, std::memory_order_relaxed);
    }
    // Moves whenever any net's id changes, so that lookups by id know to start afresh.
    static unsigned idGeneration() { return s_idGeneration.load(std::memory_order_relaxed); }
    unsigned generateNetPointId() { return m_nextPointId++; }
    unsigned nextNetPointId() const { return m_nextPointId; }
    void resetNetPointIds();

    const QList<Slot*>& getOutputSlots() const { return m_outputs; }
    const QList<Slot*>& getInputSlots() const { return m_inputs; }
    int numOutputSlots() const { return int(m_outputs.size()); }
    int numInputSlots() const { return int(m_inputs.size()); }
    // Returned by value, so a caller can walk the list while the net drops lines.
    QList<NetLine*> lines() const { return m_lines; }
    QList<NetPoint*> points() const { return m_points; }
    NetLine* openLine() const { return m_openLine; }
    // Judged by lines alone; slots and points are not looked at.
    bool isEmpty() const { return m_lines.isEmpty(); }
    bool hasConnection(NetDock* dock) const;
    NetPoint* findNetPoint(unsigned id) const;
    NetDock_t::netdock_t getType() const;
    // Every bit of kind must be set in the net's type.
    bool isA(NetDock_t::netdock_t kind) const { return (getType() & kind) == kind; }
    QRect rect() const;
    void setEdited();

    void addPoint(NetPoint* point);
    void addLine(NetLine* line);
    void removeLine(NetLine* line);
    void removePoint(NetPoint* point);
    void removeOutputSlot(Slot* slot);
    void removeInputSlot(Slot* slot) { m_inputs.removeOne(slot); }

    void setOuterPoint(NetDock* dock);
    void add(const QPoint& position);
    bool isConnectionCollision(Slot* slot) const;
    void merge(Net* other, NetPoint* at);
    void reparent(NetLine* line, Net* target, NetDock* from);
    // The entry point for a cut; the two overloads below are its recursive steps.
    Net* removePartial(NetLine* line);
    void removePartial(NetLine* line, NetDock* from);
    void removePartial(NetDock* dock, NetLine* via);
    void postNetUpdate();
    void removeCanvasItems();

    bool save(XmlSink& out) const;
    // The same element appended under parent, for undo snapshots and the clipboard.
    bool save(xmlNode* parent) const;
    // Returns null if the element breaks a rule; a net that is returned belongs to the caller.
    // Without an idMap the node ids are taken as they stand in the file.
    static Net* load(QGraphicsScene* canvas, StateBase* sheet, xmlNode* element, const QMap<unsigned, unsigned>* idMap);
    static unsigned mapNodeId(unsigned id, const QMap<unsigned, unsigned>* idMap);

private:
    void appendSlot(Slot* slot);
    void removeSlot(Slot* slot);
    bool hasLineAt(const NetDock* dock, const NetLine* except) const;
    void dissolveIfStraight(NetPoint* point);

    // Also listed in m_lines; null when no line is being drawn.
    NetLine* m_openLine = nullptr;
    QGraphicsScene* m_canvas;
    // The first entry decides the type of the net.
    QList<Slot*> m_outputs;
    QList<Slot*> m_inputs;
    QList<NetLine*> m_lines;
    QList<NetPoint*> m_points;
    // May be null, in which case setEdited does nothing.
    StateBase* m_sheet;
    unsigned m_id = 0;
    // Stays above the ids of the points added, since save numbers the slots from here upwards.
    unsigned m_nextPointId = 1;

    static inline std::atomic<unsigned> s_idGeneration{0};
};

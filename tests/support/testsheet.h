/*
 * Gives tests a StateBase that keeps its nodes in a plain list, a node that logs the hooks called
 * on it, and ready-made descriptors to build nodes from. make() and addNode() append to the list,
 * findNode() searches it and destroyed() takes a node out. createNode() returns null here, so a
 * test creates its nodes with make() or hands over its own with addNode().
 */
#pragma once

#include "nodes/node/node.h"
#include "sheet/statebase.h"

#include <QList>

#include <memory>
#include <vector>

// A sheet without a view for tests: owns its nodes and finds them by id.
class TestSheet : public StateBase
{
public:
    explicit TestSheet(StateBase_t::statebase_t kind = StateBase_t::STATE, unsigned id = 0) : StateBase(kind, id) {}
    ~TestSheet() override
    {
        // From here on destroyed() leaves m_nodes alone.
        m_destroying = true;
        // The nets go while the nodes they join still exist.
        deleteNets();
        // The exchange empties m_nodes before the first delete, so a lookup made while nodes are
        // being deleted finds none instead of a dangling pointer.
        qDeleteAll(std::exchange(m_nodes, {}));
    }

    // T's constructor must take the canvas, the id, the given arguments and the sheet last:
    // make<ProbeNode>(twoInOneOut()) passes the descriptor third. The node is already in the list
    // afterwards. Passing it to addNode() as well would enter it twice, and the destructor would
    // delete it twice.
    template <typename T, typename... Args>
    T* make(Args&&... args)
    {
        T* node = new T(canvas(), takeNextNodeId(), std::forward<Args>(args)..., this);
        m_nodes.append(node);
        node->show();
        return node;
    }

    Node* findNode(unsigned id) override
    {
        for (Node* n : m_nodes) {
            if (n->getId() == id)
                return n;
        }
        return nullptr;
    }
    QList<Node*> nodeList() override { return m_nodes; }
    StateViewInterface* getStateView() override { return nullptr; }
    void postCreate() override { setCreated(); }
    QWidget* getWidget() override { return nullptr; }
    // The sheet owns the node from here: its destructor deletes what is still in the list.
    bool addNode(Node* node) override
    {
        m_nodes.append(node);
        return true;
    }
    // Leaves the list untouched; destroyed() is what takes the entry out.
    void removeNode(Node* node) override { delete node; }
    Node* createNode(const NodeDescriptor&) override { return nullptr; }
    QWidget* createView(QWidget*) override { return nullptr; }
    bool save() override { return false; }
    bool running() const override { return false; }
    void reset() override {}
    void moveNode(Node* node, const QPoint& to) override { node->move(to); }
    void updateDatatips() override {}

protected:
    void customPreStart() override {}
    void customPostStart() override {}
    void customStop() override {}
    void clearCanvas() override {}
    void customShowDatatips(bool) override {}

public:
    void destroyed(Node* node) override
    {
        if (!m_destroying)
            m_nodes.removeOne(node);
    }

private:
    QList<Node*> m_nodes;
};

// A node of a given descriptor that counts its hooks, for contract tests.
class ProbeNode : public Node
{
public:
    ProbeNode(QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d, StateBase* sheet)
        : Node(canvas, id, d, sheet)
    {}

    // The names of the custom hooks in the order they ran, such as "start", "step", "stop".
    QStringList calls;
    // What customStep() returns; a test sets it before the step.
    int stepResult = 0;
    // One pair for each asyncDataExchange() call, the receiver first and the sender second.
    QList<std::pair<Slot*, Slot*>> pushes;
    // The pointer from the latest exchange, neither copied nor owned.
    void* lastData = nullptr;
    int netUpdates = 0;

    void asyncDataExchange(void* data, Slot* receiver, Slot* sender) override
    {
        pushes.append(std::make_pair(receiver, sender));
        lastData = data;
    }
    void netUpdate(Slot*) override { ++netUpdates; }

protected:
    void customStart() override { calls << "start"; }
    void customStop() override { calls << "stop"; }
    void customReset() override { calls << "reset"; }
    void customRead() override { calls << "read"; }
    void customWrite() override { calls << "write"; }
    int customStep() override
    {
        calls << "step";
        return stepResult;
    }
};

// Descriptors for tests: a two-in, one-out value block and a one-out block.
inline NodeDescriptor twoInOneOut()
{
    NodeDescriptor d;
    d.addParentType(NodeType_t::STATENODE);
    d.addParentType(NodeType_t::FUNCTIONBLOCK);
    d.setMainType(20);
    d.addSubType("Addition", "basicmath_plus.png");
    d.addSubType("Subtraction", "basicmath_minus.png");
    d.addValueSlot("I1", IoDir_t::INPUT, SlotPosition_t::LEFT, 0.0f);
    d.addValueSlot("I2", IoDir_t::INPUT, SlotPosition_t::LEFT, 0.0f);
    d.addValueSlot("O1", IoDir_t::OUTPUT, SlotPosition_t::RIGHT, 0.0f);
    return d;
}

inline NodeDescriptor oneOut()
{
    NodeDescriptor d;
    d.addParentType(NodeType_t::STATENODE);
    d.setMainType(6);
    d.addSubType("Constant", "const.png");
    d.addValueSlot("O1", IoDir_t::OUTPUT, SlotPosition_t::RIGHT, 1.0f);
    return d;
}

// A block with nIn inputs on the left and nOut outputs on the right, all of one slot kind.
inline NodeDescriptor blockOf(NetDock_t::netdock_t kind, int nIn, int nOut, float def = 0.0f)
{
    NodeDescriptor d;
    // Transition slots make a chart node; every other kind makes a state node.
    d.addParentType(kind == NetDock_t::TRANSITIONSLOT ? NodeType_t::CHARTNODE : NodeType_t::STATENODE);
    d.setMainType(99);
    d.addSubType("Block", QString());
    // Only value and vector slots use def; a vector starts at the Cartesian point (def, 0). Kinds
    // without a case of their own become value slots.
    auto add = [&](const QString& name, IoDir_t::iodir_t dir, SlotPosition_t::slotposition_t side) {
        switch (kind) {
        case NetDock_t::VECTORSLOT:
            d.addVectorSlot(name, dir, side, Vector(def, 0, Vector::CARTESIAN));
            break;
        case NetDock_t::TRANSITIONSLOT:
            d.addTransitionSlot(name, dir, side, false);
            break;
        case NetDock_t::IMAGESLOT:
            d.addImageSlot(name, dir, side);
            break;
        case NetDock_t::SEGIMAGESLOT:
            d.addSegImageSlot(name, dir, side);
            break;
        default:
            d.addValueSlot(name, dir, side, def);
            break;
        }
    };
    // Names count from 1: two inputs and one output give I1, I2 and O1.
    for (int i = 0; i < nIn; ++i)
        add(QString("I%1").arg(i + 1), IoDir_t::INPUT, SlotPosition_t::LEFT);
    for (int i = 0; i < nOut; ++i)
        add(QString("O%1").arg(i + 1), IoDir_t::OUTPUT, SlotPosition_t::RIGHT);
    return d;
}

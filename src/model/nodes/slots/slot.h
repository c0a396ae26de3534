#pragma once

#include "core/itemtypes.h"
#include "nodes/netdock.h"
#include "nodes/slotdescriptor.h"

#include <QGraphicsRectItem>
#include <QPixmap>

#include <memory>

class Node;
class Datatip;
class ValueSlot;
class VectorSlot;
class ImageSlot;
class SegImageSlot;

// A node's connector: a net dock and an 11 x 11 canvas rectangle beside its node. Values are
// pulled along nets by the inputs; transitions and image notices are pushed to the other ends.
class Slot : public NetDock, public QGraphicsRectItem
{
public:
    // The slot class for the descriptor's kind; null for a kind without a class.
    static Slot* create(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node);
    ~Slot() override;

    enum { Type = ItemType::SLOT };
    int type() const override { return Type; }

    QPoint getPoint() override;
    bool allowsConnection(const Net* net) override;

    virtual void reset() = 0;
    virtual void setSelected(bool on);
    virtual void read() = 0;
    virtual QString getTooltipText();
    virtual ValueSlot* toValueSlot() { return nullptr; }
    virtual VectorSlot* toVectorSlot() { return nullptr; }
    virtual ImageSlot* toImageSlot() { return nullptr; }
    virtual SegImageSlot* toSegImageSlot() { return nullptr; }
    virtual bool isScaled() const { return false; }

    const SlotDescriptor& getDescriptor() const { return m_descriptor; }
    void setDescriptor(const SlotDescriptor& d) { m_descriptor = d; }
    void setSubType(unsigned sub) { m_descriptor.setSubType(sub); }
    const QString& getName() const { return m_descriptor.name(-1); }
    Node* getNode() const { return m_node; }
    bool hasDir(IoDir_t::iodir_t dir) const { return (m_descriptor.direction & dir) != 0; }
    // Direction exactly input or exactly output, as the reading and connection rules use it.
    bool isInput() const { return m_descriptor.direction == IoDir_t::INPUT; }
    bool isOutput() const { return m_descriptor.direction == IoDir_t::OUTPUT; }
    bool isConnected() const { return numLines() > 0; }
    void move(const QPoint& nodeOrigin);
    QPoint getTipPoint();
    void setState(SlotState_t::slotstate_t state);
    SlotState_t::slotstate_t state() const { return m_state; }
    bool isSelected() const;
    void showDatatip(bool on);
    void updateDatatip();
    bool datatipShown() const;
    // Null until the tip is first shown.
    Datatip* datatip() const { return m_datatip.get(); }

    bool isConnectedTo(Slot* other) const;
    QList<Node*> connectedNodes() const;
    void callInputSlots(void* data);
    void callOutputSlots(void* data);
    void nodeCallback(void* data, Slot* sender);
    void netUpdate();
    void detachNet(Net* net);

    // The first output slot of the net on the first line, which an input reads; null when the
    // slot has no line or that net has no output.
    Slot* sourceSlot() const;
    // sourceSlot() as of the current wiring, kept between cycles. Only the thread that executes the
    // slot's node calls it, with the sheet's net mutex held.
    Slot* cachedSourceSlot();
    // The number of inputs that read this output: those whose first line's net has it as its
    // first output. Each counts once, however many lines lead to it.
    int readingInputs() const;
    // readingInputs() as of the current wiring, kept between cycles; the same thread and lock as
    // cachedSourceSlot().
    int cachedReadingInputs();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    Slot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node);
    // Loads the idle, accept and reject pictures named prefix + "_idle.png" and so on.
    void loadPictures(const QString& prefix);

private:
    template <typename Fn>
    void forEachNetSlot(bool inputs, Fn fn) const;

    SlotDescriptor m_descriptor;
    Node* m_node;
    std::unique_ptr<Datatip> m_datatip;
    QPixmap m_pictures[3];
    SlotState_t::slotstate_t m_state = SlotState_t::IDLE;
    Slot* m_cachedSource = nullptr;
    unsigned m_cachedGeneration = 0;
    int m_cachedReaders = 0;
    unsigned m_readersGeneration = 0;
};

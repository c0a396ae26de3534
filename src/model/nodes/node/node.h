#pragma once

#include "nodes/node/nodeinput.h"
#include "nodes/nodedescriptor.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include <atomic>
#include <memory>
#include <span>
#include <vector>

#include <libxml/tree.h>

class QGraphicsItem;
class QGraphicsScene;
class QTimer;
class StateBase;
class Slot;
class NetLine;
class NodeRect;
class SelectRect;
class NodePixmap;
class NodeText;
class XmlSink;

// Base of every block of either program kind. Owns its type description, its slots and the
// canvas items that draw it, and fixes the execution contract the worker threads call:
// start / read / step / write / stop / reset, each calling a virtual hook of the block.
class Node : public QObject
{
    Q_OBJECT

public:
    using SlotMap = QMap<unsigned, Slot*>;

    Node(QGraphicsScene* canvas, unsigned id, const NodeDescriptor& d, StateBase* sheet);
    ~Node() override;

    static NodeDescriptor descriptor() { return NodeDescriptor(); }

    // Block parameters as stored in project files, undo snapshots and the clipboard.
    virtual void setParams(QMap<QString, QString> params);
    virtual QMap<QString, QString> saveParams();
    // Writes the block's element of the project file; false when it cannot.
    virtual bool save(XmlSink& out);
    // The same element appended under parent, for undo snapshots and the clipboard.
    bool save(xmlNode* parent);
    virtual void netUpdate(Slot* slot);
    // A push from an output slot of another node into this node's input slot.
    virtual void asyncDataExchange(void* data, Slot* receiver, Slot* sender);

    // Execution contract.
    void start();
    void stop();
    void read();
    // The read pass with the inputs a program's read plan resolved; the slot set does not change
    // meanwhile (see addSlot), so no node lock is taken.
    void read(std::span<const NodeInput> inputs);
    int step();
    void write();
    void reset();
    bool isRunning() const { return m_running.load(std::memory_order_acquire); }

    unsigned getId() const { return m_id; }
    void setId(unsigned id)
    {
        m_id = id;
        s_idGeneration.fetch_add(1, std::memory_order_relaxed);
    }
    // Moves whenever any node's id changes, so that lookups by id know to start afresh.
    static unsigned idGeneration() { return s_idGeneration.load(std::memory_order_relaxed); }
    const NodeDescriptor& getDescriptor() const { return _descriptor; }
    StateBase* getStateBase() const { return m_sheet; }
    bool isNextActive() const { return m_active.load(std::memory_order_acquire); }
    void setNextActive(bool on);
    // Marks the program edited, once the program holds the block: a block that is only being
    // dragged over the canvas from the palette is none of the program's yet.
    void setEdited();
    // Called by the program when it takes the block into its lists.
    void setOnSheet() { m_onSheet = true; }
    void setMainName(const QString& caption);
    void setSubType(unsigned short s);
    unsigned sortIndex() const { return m_sortIndex; }
    void setSortIndex(unsigned index) { m_sortIndex = index; }
    void showSortIndex(bool on);

    Slot* getSlot(SlotPosition_t::slotposition_t side, unsigned index) const;
    Slot* getSlot(unsigned n) const;
    const std::vector<std::unique_ptr<Slot>>& slotList() const { return m_slotList; }
    unsigned setNumSlots(SlotPosition_t::slotposition_t side, unsigned n);
    // While the block's program may run, slots are added and removed only under the program's
    // block-list mutex, which every cycle holds: the cycle reads the slot set without the node mutex.
    bool addSlot(SlotPosition_t::slotposition_t side);
    bool removeSlot(SlotPosition_t::slotposition_t side);
    // Moves with every slot added or removed; read under the node mutex.
    unsigned slotSetVersion() const { return m_slotSetVersion; }
    QList<NetLine*> getAttachedLines() const;
    void showDatatips(bool on);
    void updateDatatips();

    QPoint pos() const { return m_pos; }
    void move(const QPoint& centre);
    void moveBy(const QPoint& d) { move(pos() + d); }
    QRect rect() const;
    void updateGeometry();
    bool operator<(const Node& o) const;
    bool operator>(const Node& o) const;
    bool operator==(const Node& o) const { return m_pos == o.m_pos; }
    void show();
    void hide();
    void setSelected(bool on);
    bool isSelected() const;
    void setAttention();
    void setRedraw();
    void update();

    // Icon changes. The immediate forms run in the GUI thread only; the deferred forms may be
    // called from any thread and reach the GUI thread as a QImage or a picture name.
    void setPixmap(const QPixmap& p);
    void setPixmap(const QImage& image, bool now);
    void setPixmap(const QString& pictureName, bool now);
    void resetPixmap(bool now);

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool tryLock() { return m_mutex.tryLock(); }
    bool locked();
    QMutex* nodeMutex() { return &m_mutex; }

    // Every canvas item the node owns: its own, its slots and their data tips.
    QList<QGraphicsItem*> canvasItems() const;
    NodePixmap* pixmapItem() const { return m_pixmapItem; }
    NodeRect* rectItem() const { return m_rectItem; }
    NodeText* textItem() const { return m_textItem; }

protected:
    void customEvent(QEvent* e) override;

    virtual void customStart() {}
    virtual void customStop() {}
    virtual void customReset() {}
    virtual void customRead() {}
    virtual void customWrite() {}
    // A result above 0 is an exit code that ends the program's cycle.
    virtual int customStep() { return 0; }

    NodeDescriptor _descriptor;

private slots:
    void attentionTimerTimeout();
    void on_setPixmapTimer_timeout();

private:
    // A picture handed over from another thread, applied by the GUI thread.
    struct PendingPicture
    {
        enum Kind { Reset, Image, Named } kind = Reset;
        QImage image;
        QString name;
    };

    SlotMap* sideMap(unsigned side);
    const SlotMap* sideMap(unsigned side) const;
    void createSlot(const SlotDescriptor& sd);
    void readSlots();
    bool startOrStopForRead();
    void pushOffBorders();
    void moveItems();
    void handOver(PendingPicture picture);
    QTimer* attentionTimer();
    QTimer* pixmapTimer();
    QPixmap defaultPixmap() const;

    QList<QPixmap> m_subTypePixmaps;
    QMutex m_mutex;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_active{true};
    unsigned m_slotSetVersion = 0;
    unsigned m_id;
    SlotMap _leftSlotList, _rightSlotList, _topSlotList, _bottomSlotList;
    std::vector<std::unique_ptr<Slot>> m_slotList;
    NodeRect* m_rectItem = nullptr;
    SelectRect* m_selectItem = nullptr;
    NodePixmap* m_pixmapItem = nullptr;
    NodeText* m_textItem = nullptr;
    QGraphicsScene* m_canvas;
    QPoint m_pos;
    StateBase* m_sheet;
    bool m_onSheet = false;
    unsigned m_sortIndex = 0;
    QTimer* m_attentionTimer = nullptr;
    unsigned m_attentionCount = 0;
    QMutex m_pixmapMutex;
    PendingPicture m_pending;
    QTimer* m_pixmapTimer = nullptr;

    static inline std::atomic<unsigned> s_idGeneration{0};
};

#pragma once

#include "core/idindex.h"
#include "nodes/net.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include <libxml/tree.h>

class QGraphicsLineItem;
class QGraphicsScene;
class QGraphicsItem;
class QTimer;
class ClipboardInterface;
class NodeDescriptor;
class StateChart;
class UndoRecorder;

class Net;
class NetLine;
class NetPoint;
class Node;
class StateViewInterface;
class XmlSink;

struct StateBase_t
{
    enum statebase_t { STATE = 0, STATECHART = 1 };
};

struct Border_t
{
    enum border_t { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3, MAX_SIZE = 4 };
};

// One open program: a canvas with blocks and the nets between them, a file name and the flags
// derived from it. Common base of the function-block program and the flow-control program.
class StateBase : public QObject
{
    Q_OBJECT

public:
    // The widest and highest canvas a file gives, as large as the Options let anyone choose.
    static constexpr int MAXCANVASSIDE = 20000;

    StateBase(StateBase_t::statebase_t kind, unsigned id);
    ~StateBase() override;

    StateBase_t::statebase_t kind() const { return m_kind; }
    unsigned getId() const { return m_id; }

    // ---- file, flags and caption ----
    const QString& getFileName() const { return m_fileName; }
    void setFileName(const QString& name, bool provisional);
    bool isNamed() const { return _isNamed; }
    bool isEdited() const { return m_edited; }
    void setEdited();
    // A program opened in kiosk mode: deleting, cutting, pasting, undoing and redoing leave it as it
    // is. Its blocks' dialogs still work.
    void setReadOnly(bool on) { m_readOnly = on; }
    bool isReadOnly() const { return m_readOnly; }
    void clearEdited() { m_edited = false; }
    void setCreated() { m_created = true; }
    QString getName() const;
    void updateCaption();
    QString getCaption() const;
    void setView(QWidget* view) { m_view = view; }
    QWidget* view() const { return m_view; }
    const QString& infoText() const { return m_info; }
    void setInfoText(const QString& text) { m_info = text; }
    // Why the sheet's load failed, for the user; empty when no more can be said than that it did.
    const QString& loadError() const { return m_loadError; }
    void setLoadError(const QString& reason) { m_loadError = reason; }

    // ---- canvas ----
    QGraphicsScene* canvas() const { return m_canvas; }
    bool isBorder(const QGraphicsItem* item) const;
    const QGraphicsLineItem* getBorder(Border_t::border_t border) const;
    // The border line's area in whole pixels (one pixel wide), for the node's border test.
    QRect borderRect(Border_t::border_t border) const;
    void setupCanvasBorder();
    QSize optimalCanvasSize() const;
    void resizeCanvas(QSize s);

    // ---- nodes and nets ----
    virtual Node* findNode(unsigned id) = 0;
    virtual QList<Node*> nodeList() = 0;
    virtual StateViewInterface* getStateView() = 0;
    virtual void selectAll();
    virtual void remove();
    // A node's destructor reports here; nothing happens while the sheet itself is being destroyed.
    virtual void destroyed(Node* node) = 0;
    void destroyed(NetLine* line);
    void destroyed(NetPoint* point);

    unsigned takeNextNodeId() { return m_nextNodeId++; }
    unsigned nextNodeId() const { return m_nextNodeId; }
    void setNextNodeId(unsigned id) { m_nextNodeId = id; }
    void setNextNetId(unsigned id) { m_nextNetId = id; }
    const QList<Net*>& nets() const { return m_nets; }
    Net* findNet(unsigned id) const;
    bool addNet(Net* net);
    void removeNet(Net* net);
    bool removeNet(unsigned id);
    void mergeNet(Net* other, NetPoint* point);
    void removeNetLine(NetLine* line);
    bool removeNetPoint(NetPoint* point);
    NetPoint* addNetPoint(NetLine* line, const QPoint& p);

    QMutex* nodeListMutex() { return &m_nodeListMutex; }
    QMutex* netMutex() { return &m_netMutex; }

    // ---- kind-specific operations ----
    virtual void postCreate() = 0;
    virtual QWidget* getWidget() = 0;
    virtual void setPause(bool on) { m_paused.store(on); }
    virtual void doSingleStep(unsigned n) { m_pendingSingleSteps.store(n); }
    virtual bool addNode(Node* node) = 0;
    virtual void removeNode(Node* node) = 0;
    // Removes each node as removeNode does. Virtual so that a sheet that numbers its nodes by
    // position can renumber once for the whole set.
    virtual void removeNodes(const QList<Node*>& nodes);
    virtual Node* createNode(const NodeDescriptor& d) = 0;
    virtual QWidget* createView(QWidget* parent) = 0;
    virtual bool save() = 0;
    virtual bool running() const = 0;
    virtual void reset() = 0;
    virtual void moveNode(Node* node, const QPoint& to) = 0;
    // The programs a flow-control program uses that are edited or were never named.
    virtual QList<StateBase*> unsavedStates() { return {}; }
    virtual QList<StateBase*> unnamedStates() { return {}; }
    // The function-block programs a flow-control program's program blocks run, in block order.
    virtual QList<StateBase*> states() { return {}; }

    bool removeNode(unsigned id);
    bool moveNode(unsigned id, const QPoint& to);
    // Moves each node by d. Virtual so that a sheet that keeps its nodes sorted by position can
    // re-sort once for the whole set.
    virtual void moveRelative(const QList<Node*>& nodes, const QPoint& d);
    void moveRelative(const QList<NetPoint*>& points, const QPoint& d);
    void moveRelative(const QList<Net*>& nets, const QPoint& d);
    void moveNetPoint(NetPoint* point, const QPoint& to);
    bool moveNetPoint(unsigned netId, unsigned pointId, const QPoint& to);

    // ---- run protocol ----
    // Returns the number of the run it begins.
    unsigned start(StateChart* chart);
    void stop();
    bool isPaused() const { return m_paused.load(); }
    bool stopRequested() const { return m_stopRequested.load(std::memory_order_relaxed); }
    unsigned pendingSingleSteps() const { return m_pendingSingleSteps.load(); }
    // Counts a pending single step down; called by the program thread under its list mutex.
    void consumeSingleStep() { m_pendingSingleSteps.fetch_sub(1); }
    int getExitCode() const { return m_exitCode.load(); }
    void resetExitCode() { m_exitCode.store(0); }
    StateChart* startedFrom() const { return m_startedFrom.load(); }
    bool isStartedByUser() const { return startedFrom() == nullptr; }
    unsigned time() const { return m_time.load(std::memory_order_relaxed); }
    void postStateBaseStopEvent();

    // ---- data tips ----
    bool hasDatatips() const { return m_datatips; }
    void showDatatips(bool on);
    virtual void updateDatatips() = 0;
    bool datatipTimerActive() const;

    // ---- grid, as read from the file and handed to the view ----
    bool gridFlag() const { return m_grid; }
    unsigned gridspace() const { return m_gridspace; }

    // ---- editing, clipboard and undo ----
    UndoRecorder* undoHistory() const { return m_undo.get(); }
    static void setUndoFactory(std::function<std::unique_ptr<UndoRecorder>(StateBase*)> factory);
    static void setClipboard(ClipboardInterface* clipboard) { s_clipboard = clipboard; }
    bool isClipboardEmpty() const;
    void undo();
    void redo();
    bool isUndoHistoryEmpty() const;
    bool isRedoHistoryEmpty() const;
    void startUndoRecording();
    void stopUndoRecording();
    void addModifiedActionToUndoBuffer(Net* net);
    void commitUndoBuffer();

public slots:
    void cut();
    void copy();
    void paste();

protected:
    void customEvent(QEvent* e) override;

    virtual void customPreStart() = 0;
    virtual void customPostStart() = 0;
    virtual void customStop() = 0;
    // After the stop is complete, with the chart that started the run (if any) and the run's number;
    // the chart may start this program again from here.
    virtual void customStopped(StateChart* startedFrom, unsigned run)
    {
        Q_UNUSED(startedFrom)
        Q_UNUSED(run)
    }
    virtual void clearCanvas() = 0;
    virtual void customShowDatatips(bool on) = 0;
    // The file name has just changed (Save As, or the first name of a new sheet).
    virtual void fileRenamed() {}

    // The shared attributes and the info element of project files.
    void commonSave(XmlSink& out);
    // Writes a saved document over the sheet's file; a failed write leaves the old file whole, the sheet
    // edited, and tells the user.
    bool writeDocument(const QByteArray& bytes);
    void commonLoad(xmlNode* root);

    void setTime(unsigned t) { m_time.store(t, std::memory_order_relaxed); }
    void setExitCode(int code) { m_exitCode.store(code); }
    void setDatatipsFlag(bool on) { m_datatips = on; }

protected:
    // Deletes every net, for the derived destructors and load failures.
    void deleteNets();

    bool m_destroying = false;
    QList<Net*> m_nets;
    IdIndex<Net, &Net::id> m_netIndex;
    QMutex m_nodeListMutex;
    QMutex m_netMutex;

private:
    // Adds a net to the list and gives it an id; the caller holds the net mutex.
    bool insertNet(Net* net);
    void datatipTimerTimeout();
    // GUI thread; a stop in the program thread posts StopDatatipsEvent for it.
    void stopDatatipTimer();

    StateBase_t::statebase_t m_kind;
    unsigned m_id;
    bool m_created = false;
    bool m_edited = false;
    bool m_readOnly = false;
    bool _isNamed = false;
    QString m_fileName;
    unsigned m_nextNodeId = 1;
    unsigned m_nextNetId = 1;
    QPointer<QWidget> m_view;
    QGraphicsScene* m_canvas;
    QGraphicsLineItem* m_border[Border_t::MAX_SIZE];
    QString m_info;
    QString m_loadError;

    bool m_datatips = false;
    bool m_grid = false;
    unsigned m_gridspace = 2;
    std::atomic<unsigned> m_time{0};
    std::atomic<bool> m_stopRequested{false};
    std::atomic<bool> m_paused{false};
    std::atomic<unsigned> m_pendingSingleSteps{0};
    std::atomic<int> m_exitCode{0};
    std::atomic<StateChart*> m_startedFrom{nullptr};
    // One start or stop at a time: a start from one thread in the middle of a stop from another
    // would leave the program listed as running with its stop request still set. Recursive, since a
    // chart's start and stop start and stop other sheets on the way.
    std::recursive_mutex m_runMutex;
    std::atomic<unsigned> m_runNumber{0};
    QTimer* m_datatipTimer;
    std::unique_ptr<UndoRecorder> m_undo;

    static inline ClipboardInterface* s_clipboard = nullptr;
};

Q_DECLARE_METATYPE(StateBase*)

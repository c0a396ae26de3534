#pragma once

#include "engine/readplan.h"
#include "nodes/node/node.h"
#include "sheet/statebase.h"

#include <QList>
#include <QMutex>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>

class ConstTable;
class DialogHost;
class StateBlock;
class StateChart;
class StateNode;
class StateProcessor;

struct StepMode_t
{
    // STABLE: all reads, then all steps, then all writes; FAST: read, step and write block by block.
    enum stepmode_t : unsigned { STABLE = 0, FAST = 1 };
};

// The parts of a function-block program's view that the model talks to.
struct StateViewParts
{
    QPointer<QWidget> widget; // what the tab shows
    StateViewInterface* stateView = nullptr;
    DialogHost* dialogs = nullptr;
    QPointer<QWidget> constants; // the constants table, a ConstTable
};

// A function-block program: blocks in two position-sorted lists (program thread and image
// thread), wired by data nets; step() is one cycle of the program.
class State : public StateBase
{
    Q_OBJECT

public:
    using ViewFactory = std::function<StateViewParts(State*, QWidget* parent)>;

    explicit State(unsigned id);
    ~State() override;

    // The editor installs the maker of the real view (canvas editor, dialogs and constants).
    static void setViewFactory(ViewFactory factory);

    void postCreate() override;
    QWidget* getWidget() override { return m_view.widget; }
    StateViewInterface* getStateView() override { return m_view.stateView; }
    void doSingleStep(unsigned n) override;
    bool addNode(Node* node) override;
    void removeNode(Node* node) override;
    void removeNodes(const QList<Node*>& nodes) override;
    Node* createNode(const NodeDescriptor& d) override;
    QWidget* createView(QWidget* parent) override;
    bool save() override;
    bool running() const override;
    void reset() override;
    void moveNode(Node* node, const QPoint& to) override;
    void moveRelative(const QList<Node*>& nodes, const QPoint& d) override;
    Node* findNode(unsigned id) override;
    QList<Node*> nodeList() override;
    void destroyed(Node* node) override;
    void updateDatatips() override;

    using StateBase::moveNode;
    using StateBase::moveRelative;
    using StateBase::removeNode;

    int step();
    void imageStep();
    bool load(xmlNode* root);
    // The document written to disk, for saving and for tests.
    QByteArray toXml();

    StepMode_t::stepmode_t getStepMode() const { return StepMode_t::stepmode_t(m_stepMode.load()); }
    void setStepMode(StepMode_t::stepmode_t mode) { m_stepMode.store(mode); }
    // Off, a cycle reads every input slot by slot through the nets, the walk the read plan stands
    // in for; the outputs are the same either way.
    void setReadPlanUsed(bool on) { m_readPlanUsed.store(on); }
    bool hasSortIndex() const { return m_sortIndexShown; }
    void showSortIndex(bool on);
    DialogHost* getDialogView() const { return m_view.dialogs; }
    // Null while the program has no view, and once the view is gone.
    ConstTable* constView() const;
    QList<Node*> constNodes();
    int size0() const { return m_size0; }
    int size1() const { return m_size1; }
    unsigned pendingImageSteps() const { return m_pendingImageSteps.load(); }
    // The program thread's mark of the last walk that stepped this program.
    bool steppedInWalk(unsigned walk) const { return m_lastWalk == walk; }
    void markWalk(unsigned walk) { m_lastWalk = walk; }
    void consumeImageStep() { m_pendingImageSteps.fetch_sub(1); }

    // The program blocks that show this program; the program thread reads it when the program ends.
    QList<StateBlock*> getStateBlockList() const;
    bool isOwnedByStateChart() const { return !getStateBlockList().isEmpty(); }
    void aquire(StateBlock* block);
    void release(StateBlock* block);
    bool currentlyRunning();
    // The flow-control programs whose program blocks show this program, each once.
    QList<StateBase*> owningStateCharts() const;
    StateBase* pausedStateChart() const;
    StateBase* runningStateChart() const;

    // The program thread, one for all programs.
    static StateProcessor& stateProcessor();
    static void initStateProcessor();
    static void kill();
    static bool processorRunning();
    static QList<State*> runningStates();
    static void stopAll();

    const QList<Node*>& partList() const { return m_partList; }
    const QList<Node*>& imagePartList() const { return m_imagePartList; }

protected:
    void customPreStart() override {}
    void customPostStart() override;
    void customStop() override;
    void customStopped(StateChart* startedFrom, unsigned run) override;
    void clearCanvas() override;
    void customShowDatatips(bool on) override;
    void fileRenamed() override;

private:
    QList<Node*>& listFor(Node* node, QMutex** mutex);
    void takeOut(Node* node, bool renumber);
    // Inserts the block at its place; a block moved within the list names the place it left.
    void sortInsert(Node* node, QList<Node*>& list, qsizetype leftAt = std::numeric_limits<qsizetype>::max());
    void sortLoadedNodes();
    void resort(QList<Node*>& list, QMutex* mutex, const QSet<Node*>& moved);
    void updateSortIndex(QList<Node*>& list, qsizetype from = 0);
    int stepStable(const QList<Node*>& nodes, bool exitEndsCycle, ReadPlan* plan);
    int stepFast(const QList<Node*>& nodes, bool exitEndsCycle, ReadPlan* plan);
    const ReadPlan* currentPlan(const QList<Node*>& nodes, ReadPlan* plan);
    bool loadNodes(xmlNode* root);
    int loadNets(xmlNode* root);
    void readAttributes(xmlNode* root);
    void renumber();
    void tellBlocksOfChart(StateChart* chart, unsigned run);

    StateViewParts m_view;
    QList<Node*> m_partList;
    QList<Node*> m_imagePartList;
    IdIndex<Node, &Node::getId> m_nodeIndex;
    // The program thread's inputs; the image blocks read slot by slot, since their slot sets may
    // change under the image list's mutex, which the program cycle does not hold.
    ReadPlan m_readPlan;
    std::atomic<unsigned> m_listVersion{0}; // moves whenever a list changes, under that list's mutex
    std::atomic<bool> m_readPlanUsed{true};
    QMutex m_imageListMutex;
    std::atomic<unsigned> m_pendingImageSteps{0};
    unsigned m_lastWalk = 0;
    std::atomic<unsigned> m_stepMode{StepMode_t::STABLE};
    bool m_sortIndexShown = false;
    // While a file's blocks are added: they are appended and sorted once at the end.
    bool m_loadingNodes = false;
    QList<StateBlock*> _stateBlockList;
    // Standard types, not Qt's: the wait below releases the mutex inside the library, and only the
    // standard one's release is seen by the thread sanitizer, which otherwise takes the telling
    // thread's lock for a second lock of a mutex still held.
    mutable std::mutex m_blockListMutex;
    // The blocks being told of an end right now, with the telling thread: a block leaving the list
    // from another thread waits until its telling is over, since it is about to be destroyed.
    QList<QPair<StateBlock*, QThread*>> m_blocksBeingTold;
    std::condition_variable m_toldCondition;
    int m_size0 = 0;
    int m_size1 = 0;
};

#include "state.h"

#include "core/canvasremoval.h"
#include "core/tesview.h"
#include "engine/stateprocessor.h"
#include "nodes/chart/stateblock.h"
#include "nodes/maintypes.h"
#include "nodes/net.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/statenode.h"
#include "sheet/consttable.h"
#include "sheet/dialoghost.h"
#include "sheet/statechart.h"
#include "sheet/stateviewinterface.h"
#include "sheet/undorecorder.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>
#include <cassert>
#include <iterator>

namespace {

State::ViewFactory& viewFactory()
{
    static State::ViewFactory factory;
    return factory;
}

bool runsInProgramThread(const Node* node)
{
    return node->getDescriptor().isA(NodeType_t::FUNCTIONBLOCK);
}

} // namespace

State::State(unsigned id) : StateBase(StateBase_t::STATE, id)
{
    //: Unbenannt
    setFileName(QCoreApplication::translate("State", "Unnamed") + QString::number(id), true);
}

State::~State()
{
    m_destroying = true;
    StateBase::stop();
    for (StateBlock* block : getStateBlockList())
        block->forgetState();
    clearCanvas();
    delete m_view.widget;
}

void State::setViewFactory(ViewFactory factory)
{
    viewFactory() = std::move(factory);
}

// ---- lists -----------------------------------------------------------------------------------

QList<Node*>& State::listFor(Node* node, QMutex** mutex)
{
    if (runsInProgramThread(node)) {
        *mutex = &m_nodeListMutex;
        return m_partList;
    }
    *mutex = &m_imageListMutex;
    return m_imagePartList;
}

void State::sortInsert(Node* node, QList<Node*>& list, qsizetype leftAt)
{
    if (m_loadingNodes) {
        list.append(node);
        ++m_listVersion;
        return;
    }
    // The list is sorted: the first block that comes after this one, found by halving.
    auto it = std::upper_bound(list.cbegin(), list.cend(), node, [](const Node* a, const Node* b) { return *a < *b; });
    const qsizetype at = it - list.cbegin();
    list.insert(at, node);
    // Every block between the place the block left and its new one has moved up or down by one.
    updateSortIndex(list, std::min(at, leftAt));
}

// Sorting once gives the order that inserting one by one gives: a stable sort keeps blocks that
// compare equal in the order they were added, as inserting after the last equal one does.
void State::sortLoadedNodes()
{
    const auto before = [](const Node* a, const Node* b) { return *a < *b; };
    for (auto [list, mutex] :
         {std::pair{&m_partList, &m_nodeListMutex}, std::pair{&m_imagePartList, &m_imageListMutex}}) {
        QMutexLocker locker(mutex);
        std::stable_sort(list->begin(), list->end(), before);
        updateSortIndex(*list);
    }
}

// Blocks before `from` keep their place and so their number.
void State::updateSortIndex(QList<Node*>& list, qsizetype from)
{
    ++m_listVersion;
    for (qsizetype i = from; i < list.size(); ++i) {
        list[i]->setSortIndex(unsigned(i));
        if (m_sortIndexShown)
            list[i]->showSortIndex(true);
    }
    if (m_sortIndexShown)
        canvas()->update();
}

bool State::addNode(Node* node)
{
    setEdited();
    const NodeDescriptor& d = node->getDescriptor();
    if (!d.isA(NodeType_t::FUNCTIONBLOCK) && !d.isA(NodeType_t::IMAGENODE))
        return false;
    QMutex* mutex = nullptr;
    QList<Node*>& list = listFor(node, &mutex);
    {
        QMutexLocker locker(mutex);
        sortInsert(node, list);
    }
    node->setOnSheet();
    // A block a file gives no id gets its id when the loaded program is numbered: one handed out
    // now could be the id of a later block of the file, and its nets would wire to this one.
    if (node->getId() == 0 && !m_loadingNodes)
        node->setId(takeNextNodeId());
    m_nodeIndex.added(node);
    if (running())
        node->start();
    undoHistory()->pushAddAction(node);
    return true;
}

void State::removeNode(Node* node)
{
    setEdited();
    undoHistory()->pushRemoveAction(node);
    // The block leaves its list before any part of it is destroyed: a running cycle holds the
    // list mutex, so the block is never stepped half-destroyed.
    takeOut(node, true);
    delete node;
}

// The execution numbers are brought up to date once, after the last block has gone: renumbering
// after each one would walk the whole list for every block.
void State::removeNodes(const QList<Node*>& nodes)
{
    setEdited();
    QList<QGraphicsItem*> items;
    for (Node* node : nodes)
        items += node->canvasItems();
    CanvasRemoval::takeOff(canvas(), std::move(items));
    for (Node* node : nodes) {
        undoHistory()->pushRemoveAction(node);
        takeOut(node, false);
        delete node;
    }
    for (auto [list, mutex] :
         {std::pair{&m_partList, &m_nodeListMutex}, std::pair{&m_imagePartList, &m_imageListMutex}}) {
        QMutexLocker locker(mutex);
        updateSortIndex(*list);
    }
}

void State::takeOut(Node* node, bool renumber)
{
    QMutex* mutex = nullptr;
    QList<Node*>& list = listFor(node, &mutex);
    QMutexLocker locker(mutex);
    if (const qsizetype at = list.indexOf(node); at >= 0) {
        list.removeAt(at);
        ++m_listVersion;
        m_nodeIndex.removed(node);
        if (renumber)
            updateSortIndex(list, at);
    }
}

void State::destroyed(Node* node)
{
    if (m_destroying)
        return;
    for (NetLine* line : node->getAttachedLines())
        removeNetLine(line);
    takeOut(node, true);
    if (StateViewInterface* view = getStateView())
        view->destroyed(node);
}

void State::moveNode(Node* node, const QPoint& to)
{
    undoHistory()->pushMoveAction(node, node->pos());
    node->move(to);
    QMutex* mutex = nullptr;
    QList<Node*>& list = listFor(node, &mutex);
    QMutexLocker locker(mutex);
    const qsizetype from = list.indexOf(node);
    assert(from >= 0);
    list.removeAt(from);
    sortInsert(node, list, from);
}

// One re-sort per list for the whole set: moving a selection of many blocks would otherwise take
// every block out of its list and insert it again, one at a time.
void State::moveRelative(const QList<Node*>& nodes, const QPoint& d)
{
    if (nodes.size() < 2) {
        StateBase::moveRelative(nodes, d);
        return;
    }
    QSet<Node*> moved;
    moved.reserve(nodes.size());
    for (Node* node : nodes) {
        undoHistory()->pushMoveAction(node, node->pos());
        node->move(node->pos() + d);
        moved.insert(node);
    }
    resort(m_partList, &m_nodeListMutex, moved);
    resort(m_imagePartList, &m_imageListMutex, moved);
}

// The moved blocks go where inserting them one by one would put them: after blocks of equal
// position that stayed, in the order they were given among themselves.
void State::resort(QList<Node*>& list, QMutex* mutex, const QSet<Node*>& moved)
{
    QList<Node*> stayed, shifted;
    for (Node* node : std::as_const(list))
        (moved.contains(node) ? shifted : stayed).append(node);
    if (shifted.isEmpty())
        return;
    const auto before = [](const Node* a, const Node* b) { return *a < *b; };
    std::stable_sort(shifted.begin(), shifted.end(), before);
    QList<Node*> merged;
    merged.reserve(list.size());
    std::merge(stayed.cbegin(), stayed.cend(), shifted.cbegin(), shifted.cend(), std::back_inserter(merged), before);
    QMutexLocker locker(mutex);
    list.swap(merged);
    updateSortIndex(list);
}

Node* State::createNode(const NodeDescriptor& d)
{
    if (!d.isA(NodeType_t::STATENODE))
        return nullptr;
    StateNode* node = StateNode::create(this, canvas(), d, nextNodeId());
    if (!node)
        return nullptr;
    takeNextNodeId();
    if (hasDatatips())
        node->showDatatips(true);
    return node;
}

Node* State::findNode(unsigned id)
{
    return m_nodeIndex.find(id, m_partList, m_imagePartList);
}

QList<Node*> State::nodeList()
{
    return m_partList + m_imagePartList;
}

ConstTable* State::constView() const
{
    return dynamic_cast<ConstTable*>(m_view.constants.data());
}

QList<Node*> State::constNodes()
{
    QList<Node*> nodes;
    for (Node* n : std::as_const(m_partList)) {
        if (n->getDescriptor().getMainType() == MainType::Constant)
            nodes.append(n);
    }
    return nodes;
}

void State::showSortIndex(bool on)
{
    m_sortIndexShown = on;
    for (Node* n : nodeList())
        n->showSortIndex(on);
    canvas()->update();
}

void State::updateDatatips()
{
    for (Node* n : nodeList())
        n->updateDatatips();
}

void State::customShowDatatips(bool on)
{
    for (Node* n : nodeList())
        n->showDatatips(on);
}

void State::clearCanvas()
{
    // Off the canvas together first: deleted one by one, every item would walk the canvas's lists.
    QList<QGraphicsItem*> items;
    for (Net* net : nets()) {
        for (NetLine* line : net->lines())
            items.append(line);
        for (NetPoint* point : net->points())
            items.append(point);
    }
    for (const QList<Node*>* list : {&m_partList, &m_imagePartList}) {
        for (Node* node : *list)
            items += node->canvasItems();
    }
    CanvasRemoval::takeOffForDeletion(canvas(), std::move(items));
    deleteNets();
    m_readPlan.clear();
    ++m_listVersion;
    const QList<Node*> nodes = std::exchange(m_partList, {}) + std::exchange(m_imagePartList, {});
    m_nodeIndex.clear();
    qDeleteAll(nodes);
}

// ---- view ------------------------------------------------------------------------------------

QWidget* State::createView(QWidget* parent)
{
    if (viewFactory()) {
        m_view = viewFactory()(this, parent);
    } else {
        // Without the editor the canvas is shown in a plain view.
        auto* view = new QGraphicsView(canvas(), parent);
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The view opens at the canvas's top-left corner and keeps it there when resized.
        view->setTransformationAnchor(QGraphicsView::NoAnchor);
        view->setResizeAnchor(QGraphicsView::NoAnchor);
        view->centerOn(0, 0);
        m_view = StateViewParts{view, nullptr, nullptr, nullptr};
    }
    setView(m_view.widget);
    canvas()->update();
    updateCaption();
    return m_view.widget;
}

void State::postCreate()
{
    for (Node* n : nodeList()) {
        if (auto* block = dynamic_cast<StateNode*>(n))
            block->showDialog(m_view.dialogs, true);
    }
    setCreated();
    if (m_view.dialogs)
        m_view.dialogs->scrollToOrigin();
}

// ---- running ---------------------------------------------------------------------------------

void State::doSingleStep(unsigned n)
{
    StateBase::doSingleStep(n);
    m_pendingImageSteps.store(n);
}

bool State::running() const
{
    return stateProcessor().running(this);
}

bool State::currentlyRunning()
{
    return stateProcessor().currentlyRunning(this);
}

void State::reset()
{
    if (running())
        return;
    setTime(0);
    setExitCode(0);
    for (Node* n : nodeList())
        n->reset();
}

void State::customPostStart()
{
    if (!running()) {
        for (Node* n : nodeList())
            n->start();
    }
    m_pendingImageSteps.store(0);
    stateProcessor().addState(this);
}

void State::customStop()
{
    if (running()) {
        stateProcessor().removeState(this);
        for (Node* n : nodeList())
            n->stop();
    }
}

void State::customStopped(StateChart* startedFrom, unsigned run)
{
    if (startedFrom)
        tellBlocksOfChart(startedFrom, run);
}

// The blocks of the chart that started this program hear of its end, in the stopping thread.
void State::tellBlocksOfChart(StateChart* chart, unsigned run)
{
    const QList<StateBlock*> blocks = getStateBlockList();
    const QPair<StateBlock*, QThread*> none{nullptr, QThread::currentThread()};
    for (StateBlock* block : blocks) {
        QPair<StateBlock*, QThread*> telling = none;
        {
            // A block deleted since the list was copied has left it and must not be touched.
            const std::lock_guard<std::mutex> locker(m_blockListMutex);
            if (!_stateBlockList.contains(block) || block->getChart() != chart)
                continue;
            telling.first = block;
            m_blocksBeingTold.append(telling);
        }
        block->stateStopped(run);
        const std::lock_guard<std::mutex> locker(m_blockListMutex);
        m_blocksBeingTold.removeOne(telling);
        m_toldCondition.notify_all();
    }
}

int State::step()
{
    QMutexLocker listLocker(&m_nodeListMutex);
    setExitCode(0);
    setTime(time() + 1);
    const QList<Node*>& nodes = m_partList; // const: a non-const walk would detach a shared list
    ReadPlan* plan = m_readPlanUsed.load(std::memory_order_relaxed) ? &m_readPlan : nullptr;
    const int code = getStepMode() == StepMode_t::STABLE ? stepStable(nodes, true, plan) : stepFast(nodes, true, plan);
    setExitCode(code);
    return code;
}

// The plan for this list and wiring, rebuilt if either changed; null reads slot by slot. Called
// with the list and net mutexes held.
const ReadPlan* State::currentPlan(const QList<Node*>& nodes, ReadPlan* plan)
{
    const unsigned version = m_listVersion.load(std::memory_order_relaxed);
    if (plan && !plan->isCurrent(version))
        plan->rebuild(nodes, version);
    return plan;
}

namespace {

void readNode(Node* n, qsizetype index, const ReadPlan* plan)
{
    if (plan)
        n->read(plan->inputsOf(index));
    else
        n->read();
}

} // namespace

// All reads, then all steps, then all writes: every block sees the previous cycle's values.
int State::stepStable(const QList<Node*>& nodes, bool exitEndsCycle, ReadPlan* plan)
{
    {
        QMutexLocker netLocker(&m_netMutex);
        const ReadPlan* current = currentPlan(nodes, plan);
        for (qsizetype i = 0; i < nodes.size(); ++i) {
            if (stopRequested())
                break;
            readNode(nodes[i], i, current);
        }
    }
    int code = 0;
    for (Node* n : nodes) {
        if (stopRequested())
            break;
        code = n->step();
        if (exitEndsCycle && code > 0)
            return code;
    }
    QMutexLocker netLocker(&m_netMutex);
    for (Node* n : nodes) {
        if (stopRequested())
            break;
        n->write();
    }
    return code;
}

// Block by block: each block's outputs reach the blocks after it in the same cycle.
int State::stepFast(const QList<Node*>& nodes, bool exitEndsCycle, ReadPlan* plan)
{
    QMutexLocker netLocker(&m_netMutex);
    const ReadPlan* current = currentPlan(nodes, plan);
    int code = 0;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        if (stopRequested())
            break;
        Node* n = nodes[i];
        readNode(n, i, current);
        code = n->step();
        if (exitEndsCycle && code > 0)
            return code;
        n->write();
    }
    return code;
}

// The image blocks' results are not exit codes: an image cycle always runs to its end.
void State::imageStep()
{
    QMutexLocker listLocker(&m_imageListMutex);
    // Only const access here: a non-const walk would detach a list the GUI thread shares.
    const QList<Node*>& nodes = m_imagePartList;
    if (getStepMode() == StepMode_t::STABLE)
        stepStable(nodes, false, nullptr);
    else
        stepFast(nodes, false, nullptr);
}

// ---- program blocks of flow-control programs --------------------------------------------------

void State::aquire(StateBlock* block)
{
    const std::lock_guard<std::mutex> locker(m_blockListMutex);
    assert(!_stateBlockList.contains(block) && "_stateBlockList.contains( stateblock ) == 0");
    _stateBlockList.append(block);
}

void State::release(StateBlock* block)
{
    std::unique_lock<std::mutex> locker(m_blockListMutex);
    const bool removed = _stateBlockList.removeOne(block);
    assert(removed && "iter != _stateBlockList.end()");
    Q_UNUSED(removed);
    const auto toldElsewhere = [&] {
        for (const auto& [told, thread] : std::as_const(m_blocksBeingTold)) {
            if (told == block && thread != QThread::currentThread())
                return true;
        }
        return false;
    };
    m_toldCondition.wait(locker, [&] { return !toldElsewhere(); });
}

// A chart names its programs by their files: one that runs this program must be saved again.
void State::fileRenamed()
{
    for (StateBlock* block : getStateBlockList())
        block->followProgramFile();
}

QList<StateBlock*> State::getStateBlockList() const
{
    const std::lock_guard<std::mutex> locker(m_blockListMutex);
    return _stateBlockList;
}

// A chart file may name one program in two blocks; the chart is listed once all the same.
QList<StateBase*> State::owningStateCharts() const
{
    QList<StateBase*> charts;
    for (StateBlock* block : getStateBlockList()) {
        StateBase* chart = block->getChart();
        if (!charts.contains(chart))
            charts.append(chart);
    }
    return charts;
}

StateBase* State::pausedStateChart() const
{
    for (StateBase* chart : owningStateCharts()) {
        if (chart->isPaused())
            return chart;
    }
    return nullptr;
}

StateBase* State::runningStateChart() const
{
    for (StateBase* chart : owningStateCharts()) {
        if (chart->running())
            return chart;
    }
    return nullptr;
}

// ---- the program thread ----------------------------------------------------------------------

StateProcessor& State::stateProcessor()
{
    static StateProcessor processor;
    return processor;
}

void State::initStateProcessor()
{
    stateProcessor().init();
}

void State::kill()
{
    stateProcessor().kill();
}

bool State::processorRunning()
{
    return stateProcessor().numStates() > 0;
}

QList<State*> State::runningStates()
{
    return stateProcessor().stateList();
}

void State::stopAll()
{
    for (State* s : stateProcessor().stateList())
        s->stop();
}

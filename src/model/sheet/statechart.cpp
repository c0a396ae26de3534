/*
 * Holds the elements of a flow-control program, decides which sheets may become program blocks,
 * and follows a run from its start elements to its end. Changes to the element list are made under
 * the node list mutex, and nodeList hands out copies, so loops over them run unlocked. A run
 * begins with all elements stopped, then fires the start elements and the timer. Each tick asks
 * the program blocks whether one still runs, and stops the chart when none does. The net mutex
 * keeps that question apart from a handover between blocks.
 */
#include "statechart.h"

#include "core/shellhooks.h"
#include "nodes/chart/chartnode.h"
#include "nodes/chart/stateblock.h"
#include "nodes/maintypes.h"
#include "nodes/netline.h"
#include "sheet/state.h"
#include "sheet/statemanager.h"
#include "sheet/stateviewinterface.h"
#include "sheet/undorecorder.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMutexLocker>
#include <QTimer>

#include <utility>

namespace {

// Built on first use, so a factory can be installed at any point of program start. It stays empty
// until then, which createView tests.
StateChart::ViewFactory& viewFactory()
{
    static StateChart::ViewFactory factory;
    return factory;
}

// A true result is what makes the casts to StateBlock valid.
bool isProgramBlock(const Node* node)
{
    return node->getDescriptor().getMainType() == MainType::ProgramBlock;
}

} // namespace

// The provisional name joins the translated word and the id: id 3 gives "Unnamed3" where no
// translation is loaded.
StateChart::StateChart(StateManager* registry, unsigned id)
    : StateBase(StateBase_t::STATECHART, id), m_registry(registry), m_stepTimer(new QTimer(this))
{
    ChartNode::registerTypes();
    //: Unbenannt
    setFileName(QCoreApplication::translate("StateChart", "Unnamed") + QString::number(id), true);
    m_stepTimer->setInterval(STEPINTERVAL);
    connect(m_stepTimer, &QTimer::timeout, this, &StateChart::stepTimerTimeout);
    _stateChartList.append(this);
}

// Stops the programs the chart started before any of its elements goes. Events still posted to
// the elements die with them; no event loop runs here, since a destructor must not re-enter it.
StateChart::~StateChart()
{
    // Set first, so that destroyed() returns at once for the nodes deleted below.
    m_destroying = true;
    _stateChartList.removeOne(this);
    StateBase::stop();
    clearCanvas();
    // The guarded pointer is null if the widget's parent has already deleted it, and the delete
    // then does nothing.
    delete m_view.widget;
}

void StateChart::setViewFactory(ViewFactory factory)
{
    viewFactory() = std::move(factory);
}

// No chart may be created or destroyed by a stop in this loop, since both change the list being
// walked.
void StateChart::stopAll()
{
    for (StateChart* chart : std::as_const(_stateChartList))
        chart->stop();
}

QWidget* StateChart::createView(QWidget* parent)
{
    if (viewFactory()) {
        m_view = viewFactory()(this, parent);
    } else {
        // Without a factory the chart gets a plain view and no StateViewInterface, so callers of
        // getStateView must expect null.
        auto* view = new QGraphicsView(canvas(), parent);
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_view = StateChartViewParts{view, nullptr};
    }
    setView(m_view.widget);
    updateCaption();
    return m_view.widget;
}

// ---- elements ---------------------------------------------------------------------------------

Node* StateChart::findNode(unsigned id)
{
    for (Node* n : std::as_const(m_nodes)) {
        if (n->getId() == id)
            return n;
    }
    return nullptr;
}

// The copy keeps the list steady for the caller, but not the nodes alive: a node deleted meanwhile
// leaves a dangling pointer in it.
QList<Node*> StateChart::nodeList()
{
    QMutexLocker locker(&m_nodeListMutex);
    return m_nodes;
}

QList<StateBlock*> StateChart::stateBlocks() const
{
    QList<StateBlock*> blocks;
    for (Node* n : m_nodes) {
        if (isProgramBlock(n))
            blocks.append(static_cast<StateBlock*>(n));
    }
    return blocks;
}

Node* StateChart::createNode(const NodeDescriptor& d)
{
    if (!d.isA(NodeType_t::CHARTNODE))
        return nullptr;
    State* program = nullptr;
    // Checked before anything is built, so a refusal leaves no node to delete and uses up no id.
    if (d.getMainType() == MainType::ProgramBlock && !canTakeProgramBlock(d, &program))
        return nullptr;
    ChartNode* node = ChartNode::create(this, canvas(), d, nextNodeId());
    if (!node)
        return nullptr;
    if (program)
        static_cast<StateBlock*>(node)->setState(program);
    // The id is taken only once the node exists: if 7 is next and creation fails, 7 stays next.
    // The node joins the list only through addNode.
    takeNextNodeId();
    if (hasDatatips())
        node->showDatatips(true);
    return node;
}

// A program block needs an open function-block program that no block of this chart shows yet,
// and a chart that neither runs nor is paused. An existing block is shown instead of a second.
bool StateChart::canTakeProgramBlock(const NodeDescriptor& d, State** program)
{
    if (isPaused() || running() || d.numData() == 0 || !m_registry)
        return false;
    StateBase* sheet = m_registry->getStateBase(d.getData(0));
    if (!sheet || sheet->kind() != StateBase_t::STATE)
        return false;
    for (StateBlock* block : stateBlocks()) {
        // The sheet's present block is selected and scrolled to, yet the result is still false, so
        // createNode makes nothing.
        if (block->getState() == sheet) {
            if (StateViewInterface* view = getStateView()) {
                view->setSelectedItems({block}, {});
                view->ensureNodeVisible(block);
            }
            return false;
        }
    }
    *program = static_cast<State*>(sheet);
    return true;
}

bool StateChart::addNode(Node* node)
{
    setEdited();
    {
        QMutexLocker locker(&m_nodeListMutex);
        m_nodes.prepend(node);
        node->setOnSheet();
        // An id of 0 means none was given yet; any other id is kept.
        if (node->getId() == 0)
            node->setId(takeNextNodeId());
    }
    undoHistory()->pushAddAction(node);
    return true;
}

void StateChart::removeNode(Node* node)
{
    setEdited();
    // Recorded while the node is still alive. The delete then takes it out of the list through
    // destroyed().
    undoHistory()->pushRemoveAction(node);
    delete node;
}

void StateChart::destroyed(Node* node)
{
    if (m_destroying)
        return;
    for (NetLine* line : node->getAttachedLines())
        removeNetLine(line);
    {
        QMutexLocker locker(&m_nodeListMutex);
        m_nodes.removeOne(node);
    }
    if (StateViewInterface* view = getStateView())
        view->destroyed(node);
}

// Flow-control elements keep no order by position, and their moves are not undone.
void StateChart::moveNode(Node* node, const QPoint& to)
{
    node->move(to);
}

void StateChart::clearCanvas()
{
    deleteNets();
    // Taken out of the list first: each node's destructor reports back to the chart.
    QList<Node*> nodes;
    {
        QMutexLocker locker(&m_nodeListMutex);
        nodes.swap(m_nodes);
    }
    // Runs after the mutex is released, because destroyed() may lock it again and it is not
    // recursive.
    qDeleteAll(nodes);
}

void StateChart::updateDatatips()
{
    for (Node* n : nodeList())
        n->updateDatatips();
}

void StateChart::customShowDatatips(bool on)
{
    for (Node* n : nodeList())
        n->showDatatips(on);
}

// ---- programs ---------------------------------------------------------------------------------

QList<StateBase*> StateChart::states()
{
    QList<StateBase*> programs;
    for (StateBlock* block : stateBlocks()) {
        if (block->getState())
            programs.append(block->getState());
    }
    return programs;
}

QList<StateBase*> StateChart::unnamedStates()
{
    QList<StateBase*> programs;
    for (StateBase* program : states()) {
        // The second test lists a program once even if two blocks show it.
        if (!program->isNamed() && !programs.contains(program))
            programs.append(program);
    }
    return programs;
}

QList<StateBase*> StateChart::unsavedStates()
{
    QList<StateBase*> programs;
    for (StateBase* program : states()) {
        // A program that was never named counts as unsaved even without edits.
        if ((program->isEdited() || !program->isNamed()) && !programs.contains(program))
            programs.append(program);
    }
    return programs;
}

// Also counts blocks that have no program, so it can exceed the length of states().
int StateChart::numStates() const
{
    return int(stateBlocks().size());
}

StateBase* StateChart::openProgram(const QString& fileName, xmlNode* root, QString* reason)
{
    if (ShellHooks::instance())
        return ShellHooks::instance()->loadStateBase(fileName, root, reason);
    return m_registry ? m_registry->loadState(nullptr, fileName, root, reason) : nullptr;
}

// ---- running ----------------------------------------------------------------------------------

bool StateChart::running() const
{
    // False for a chart without program blocks, so such a chart ends at its first tick.
    const QList<StateBlock*> blocks = stateBlocks();
    return std::any_of(blocks.cbegin(), blocks.cend(), [](StateBlock* b) { return b->running(); });
}

void StateChart::reset()
{
    if (running())
        return;
    setTime(0);
    for (Node* n : nodeList())
        n->reset();
}

void StateChart::setPause(bool on)
{
    StateBase::setPause(on);
    for (StateBlock* block : stateBlocks())
        block->setPause(on);
}

void StateChart::doSingleStep(unsigned n)
{
    // The chart keeps its own count beside the blocks': with n = 3 a paused chart's time advances
    // for three ticks, then stands still.
    StateBase::doSingleStep(n);
    for (StateBlock* block : stateBlocks())
        block->doSingleStep(n);
}

void StateChart::customPreStart()
{
    for (Node* n : nodeList())
        n->stop();
}

void StateChart::customPostStart()
{
    {
        // Transitions walk the nets; the program thread may fire along them as soon as a
        // program ends.
        QMutexLocker locker(&m_netMutex);
        for (Node* n : nodeList()) {
            // Only start elements are started here; the others wait until a transition reaches
            // them.
            if (n->getDescriptor().getMainType() == MainType::Start)
                n->start();
        }
    }
    m_stepTimer->start();
}

void StateChart::customStop()
{
    for (Node* n : nodeList())
        n->stop();
    m_stepTimer->stop();
    postStateBaseStopEvent();
}

void StateChart::stepTimerTimeout()
{
    bool runs = false;
    {
        // A program block hands over to the next one under this lock.
        QMutexLocker locker(&m_netMutex);
        // Without the lock, a tick between the end of one block and the start of the next would
        // find nothing running and end the chart early.
        runs = running();
    }
    if (runs) {
        if (!isPaused() || pendingSingleSteps() > 0) {
            // Time counts ticks, not milliseconds: 25 is about 2.5 seconds of unpaused running.
            setTime(time() + 1);
            ShellHooks::clock(this);
            canvas()->update();
        }
    } else {
        stop();
    }
    // The test keeps the unsigned count from wrapping below zero.
    if (pendingSingleSteps() > 0)
        consumeSingleStep();
}

/*
 * Keeps the canvas, nets, undo history, run sequence and file data that function-block programs
 * and flow-control programs share, and leaves the rest to virtual hooks. Net edits mark the sheet
 * edited, tell the undo recorder and change the wiring under m_netMutex, the mutex a State cycle
 * holds while its blocks read and write. start() and stop() run their steps in a fixed order under
 * m_runMutex and call the hooks from there. Work on the data tip timer that may begin in another
 * thread is posted to this object and finished in customEvent().
 */
#include "statebase.h"
#include "core/xmlsink.h"

#include "core/atomicfile.h"
#include "core/crossthreadpost.h"
#include "core/customevents.h"
#include "core/fileinteger.h"
#include "core/shellhooks.h"
#include "core/tesview.h"
#include "core/zxml.h"
#include "nodes/net.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/node/node.h"
#include "sheet/clipboardinterface.h"
#include "sheet/stateviewinterface.h"
#include "sheet/undorecorder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QMutexLocker>
#include <QPen>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cassert>
#include <utility>

namespace {
// Free space kept to the right of and below the outermost visible item when the smallest fitting
// canvas is worked out.
constexpr int CANVASMARGIN = 12;
// In milliseconds, as QTimer takes it: about 13 refreshes a second while a program runs.
constexpr int DATATIPINTERVAL = 75;
constexpr int DEFAULTCANVASSIDE = 1000;

std::function<std::unique_ptr<UndoRecorder>(StateBase*)>& undoFactory()
{
    // Built at the first call, so a factory can be installed however early in the start of the
    // program.
    static std::function<std::unique_ptr<UndoRecorder>(StateBase*)> factory;
    return factory;
}

} // namespace

StateBase::StateBase(StateBase_t::statebase_t kind, unsigned id)
    : m_kind(kind),
      m_id(id),
      m_canvas(new QGraphicsScene(0, 0, TesView::options.canvasWidth, TesView::options.canvasHeight))
{
    // Items move and change all the time while editing; an index would be rebuilt at every change.
    m_canvas->setItemIndexMethod(QGraphicsScene::NoIndex);
    const QColor& background =
        kind == StateBase_t::STATE ? TesView::STATEBACKGROUNDCOLOR : TesView::STATECHARTBACKGROUNDCOLOR;
    // Taken by reference, so that the assignment fills m_border itself. The lines start without
    // geometry; setupCanvasBorder() places them and needs all of them to exist.
    for (auto*& line : m_border) {
        line = m_canvas->addLine(QLineF(), QPen(background, 1, Qt::SolidLine));
        line->setZValue(TesView::BORDERZ);
    }
    setupCanvasBorder();
    m_canvas->update();
    m_datatipTimer = new QTimer(this);
    connect(m_datatipTimer, &QTimer::timeout, this, [this] { datatipTimerTimeout(); });
    // Without a factory the plain recorder stands in. The methods below use m_undo without a null
    // check, so an installed factory has to return a recorder.
    m_undo = undoFactory() ? undoFactory()(this) : std::make_unique<UndoRecorder>();
}

// A derived class must stop its program in its own destructor, as State does: once this one runs,
// the overrides that stopping relies on are gone.
StateBase::~StateBase()
{
    m_destroying = true;
    // The nets go before the canvas. A QGraphicsScene deletes the items still on it, and the lines
    // and points belonging to nets must not be among them.
    deleteNets();
    m_undo.reset();
    delete m_canvas;
}

void StateBase::setUndoFactory(std::function<std::unique_ptr<UndoRecorder>(StateBase*)> factory)
{
    undoFactory() = std::move(factory);
}

void StateBase::deleteNets()
{
    // The member list is emptied before the first net dies, so code reached from a net's
    // destructor finds no half-deleted net in it.
    const QList<Net*> nets = std::exchange(m_nets, {});
    m_netIndex.clear();
    qDeleteAll(nets);
}

// ---- file, flags and caption ----------------------------------------------------------------

void StateBase::setFileName(const QString& name, bool provisional)
{
    // Compared before the assignment, while the hook runs after it and so sees the new name.
    // Setting the same name again can still turn a provisional name into a real one, but calls no
    // hook.
    const bool renamed = name != m_fileName;
    m_fileName = name;
    _isNamed = !provisional;
    if (renamed)
        fileRenamed();
}

void StateBase::setEdited()
{
    // Until m_created is set, changes do not count as edits, so filling a sheet leaves it
    // unmarked. Once the flag is up, further edits return here and do not refresh the caption
    // again.
    if (m_edited || !m_created)
        return;
    m_edited = true;
    updateCaption();
}

QString StateBase::getName() const
{
    QFileInfo info(m_fileName);
    QString name = info.fileName();
    // Only the part from the last dot on counts as the extension: "dir/pump.tsn" gives "pump", and
    // a name without a dot is returned whole.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return name;
    const QString extension = name.mid(dot);
    return name.remove(extension);
}

void StateBase::updateCaption()
{
    if (!m_view)
        return;
    m_view->setWindowTitle(getName() + (m_edited ? QStringLiteral("*") : QString()));
    // The event carries the id and not a pointer, so it stays valid in the queue even if this
    // sheet is deleted first.
    if (TesView::mainWindow)
        TesView::postAcrossThreads(TesView::mainWindow, new StateBaseCaptionChangedEvent(m_id));
}

QString StateBase::getCaption() const
{
    return m_view ? m_view->windowTitle() : QString();
}

// ---- canvas ----------------------------------------------------------------------------------

bool StateBase::isBorder(const QGraphicsItem* item) const
{
    return std::find(std::begin(m_border), std::end(m_border), item) != std::end(m_border);
}

const QGraphicsLineItem* StateBase::getBorder(Border_t::border_t border) const
{
    assert(border < Border_t::MAX_SIZE);
    return m_border[border];
}

QRect StateBase::borderRect(Border_t::border_t border) const
{
    // QRect counts both corner points as inside, so an upright or level line still gives a
    // rectangle one unit thick instead of an empty one.
    const QLineF l = getBorder(border)->line();
    return QRect(l.p1().toPoint(), l.p2().toPoint()).normalized();
}

// Reads the scene rectangle, so it has to run again after every change of that rectangle or the
// lines stay at the old edges.
void StateBase::setupCanvasBorder()
{
    const qreal w = m_canvas->sceneRect().width(), h = m_canvas->sceneRect().height();
    m_border[Border_t::LEFT]->setLine(0, 0, 0, h);
    m_border[Border_t::TOP]->setLine(0, 0, w, 0);
    m_border[Border_t::RIGHT]->setLine(w, 0, w, h);
    m_border[Border_t::BOTTOM]->setLine(0, h, w, h);
    for (auto* line : m_border)
        line->show();
}

QSize StateBase::optimalCanvasSize() const
{
    // Starting at -1 tells an empty sheet from one with items at the origin. An item reaching to x
    // 200.7 and y 90 gives 212 by 102: the edges are cut to whole numbers, then the margin is
    // added.
    int right = -1, bottom = -1;
    for (QGraphicsItem* item : m_canvas->items()) {
        if (isBorder(item) || !item->isVisible())
            continue;
        const QRectF r = item->sceneBoundingRect();
        right = std::max(right, int(r.right()));
        bottom = std::max(bottom, int(r.bottom()));
    }
    if (right < 0 && bottom < 0)
        return QSize(-1, -1);
    return QSize(right + CANVASMARGIN, bottom + CANVASMARGIN);
}

void StateBase::resizeCanvas(QSize s)
{
    const QSize current = m_canvas->sceneRect().size().toSize();
    if (s == current)
        return;
    const QSize optimal = optimalCanvasSize();
    // The canvas never gets smaller than its contents: a wish for 100 by 100 with an optimal size
    // of 212 by 102 becomes 212 by 102. On an empty sheet the optimal size is -1 by -1 and changes
    // nothing.
    s = s.expandedTo(optimal);
    // Edited even before the sheet is created, unlike setEdited: a load clears the flag after its
    // resize. Any later resize is an edit like every other, and the caption shows it.
    const bool wasEdited = std::exchange(m_edited, true);
    m_canvas->setSceneRect(0, 0, s.width(), s.height());
    setupCanvasBorder();
    m_canvas->update();
    if (!wasEdited)
        updateCaption();
}

// ---- nets ------------------------------------------------------------------------------------

void StateBase::destroyed(NetLine* line)
{
    // While the sheet is being destroyed the view is not told. The check also keeps the base
    // destructor from calling the virtual getStateView() after the derived part has gone.
    if (m_destroying)
        return;
    if (StateViewInterface* view = getStateView())
        view->destroyed(line);
}

void StateBase::destroyed(NetPoint* point)
{
    if (m_destroying)
        return;
    if (StateViewInterface* view = getStateView())
        view->destroyed(point);
}

Net* StateBase::findNet(unsigned id) const
{
    return m_netIndex.find(id, m_nets);
}

bool StateBase::insertNet(Net* net)
{
    // A net is listed once. A false return leaves the net with the caller, and no undo action is
    // recorded for it.
    if (m_nets.contains(net))
        return false;
    // Id 0 means that no id has been given yet; a net that brings its own keeps it.
    if (net->id() == 0)
        net->setId(m_nextNetId++);
    m_nets.append(net);
    m_netIndex.added(net);
    return true;
}

bool StateBase::addNet(Net* net)
{
    setEdited();
    QMutexLocker locker(&m_netMutex);
    if (!insertNet(net))
        return false;
    m_undo->pushAddAction(net);
    return true;
}

// Takes no lock: removeNetLine calls it with the net mutex held.
void StateBase::removeNet(Net* net)
{
    setEdited();
    // The undo recorder is told while the net still exists. The delete below happens even for a
    // net that was not listed, so the caller's pointer is dead in either case.
    if (m_nets.removeOne(net)) {
        m_netIndex.removed(net);
        m_undo->pushModifiedAction(net);
    }
    delete net;
}

bool StateBase::removeNet(unsigned id)
{
    Net* net = findNet(id);
    if (!net)
        return false;
    QMutexLocker locker(&m_netMutex);
    removeNet(net);
    return true;
}

void StateBase::mergeNet(Net* other, NetPoint* point)
{
    // Recorded before the merge, while the surviving net still has its old shape. The other net is
    // recorded and deleted by removeNet() at the end, so callers must not use it afterwards.
    m_undo->pushModifiedAction(point->getNet());
    QMutexLocker locker(&m_netMutex);
    point->getNet()->merge(other, point);
    removeNet(other);
}

void StateBase::removeNetLine(NetLine* line)
{
    if (!line)
        return;
    setEdited();
    QMutexLocker locker(&m_netMutex);
    Net* net = line->getNet();
    m_undo->pushModifiedAction(net);
    // Taking a line out can leave two parts: the old net and the one returned here, which is null
    // if nothing was split off.
    Net* split = net->removePartial(line);
    // A part without an input slot or without an output slot can carry no value and is dropped. If
    // an output feeds two inputs and one is cut off, the part with the other input stays.
    if (net->numInputSlots() == 0 || net->numOutputSlots() == 0)
        removeNet(net);
    if (!split)
        return;
    // The split part has not been listed yet, so a useless one is simply deleted, without
    // removeNet() and without an undo action of its own.
    if (split->numInputSlots() == 0 || split->numOutputSlots() == 0)
        delete split;
    else if (insertNet(split))
        m_undo->pushAddAction(split);
}

bool StateBase::removeNetPoint(NetPoint* point)
{
    if (!point)
        return false;
    m_undo->pushModifiedAction(point->getNet());
    setEdited();
    QMutexLocker locker(&m_netMutex);
    // The point itself may refuse; then it stays alive and false is returned. After true the
    // caller's pointer is dead.
    const bool removed = point->remove();
    if (removed)
        delete point;
    return removed;
}

NetPoint* StateBase::addNetPoint(NetLine* line, const QPoint& p)
{
    if (!line)
        return nullptr;
    m_undo->pushModifiedAction(line->getNet());
    QMutexLocker locker(&m_netMutex);
    return line->addPoint(p);
}

// ---- moving -----------------------------------------------------------------------------------

bool StateBase::removeNode(unsigned id)
{
    Node* node = findNode(id);
    if (!node)
        return false;
    removeNode(node);
    return true;
}

void StateBase::removeNodes(const QList<Node*>& nodes)
{
    // The plain way, one block at a time. State overrides it to take all items off the canvas
    // together and to renumber its lists once.
    for (Node* node : nodes)
        removeNode(node);
}

bool StateBase::moveNode(unsigned id, const QPoint& to)
{
    Node* node = findNode(id);
    if (!node)
        return false;
    moveNode(node, to);
    return true;
}

// State uses this for fewer than two blocks and re-sorts once for larger sets. The offset is added
// to each block's own position: with an offset of (5, 0), a block at (10, 20) goes to (15, 20).
void StateBase::moveRelative(const QList<Node*>& nodes, const QPoint& d)
{
    for (Node* node : nodes)
        moveNode(node, node->pos() + d);
}

void StateBase::moveRelative(const QList<NetPoint*>& points, const QPoint& d)
{
    for (NetPoint* point : points)
        moveNetPoint(point, point->pos() + d);
}

void StateBase::moveRelative(const QList<Net*>& nets, const QPoint& d)
{
    // Only the points are gathered and moved; the lines get no move of their own here.
    QList<NetPoint*> points;
    for (Net* net : nets)
        points += net->points();
    moveRelative(points, d);
}

void StateBase::moveNetPoint(NetPoint* point, const QPoint& to)
{
    // The old position has to be recorded before movePoint() overwrites it.
    m_undo->pushMoveAction(point, point->pos());
    point->movePoint(to);
}

bool StateBase::moveNetPoint(unsigned netId, unsigned pointId, const QPoint& to)
{
    Net* net = findNet(netId);
    NetPoint* point = net ? net->findNetPoint(pointId) : nullptr;
    if (!point)
        return false;
    moveNetPoint(point, to);
    return true;
}

// ---- run protocol -----------------------------------------------------------------------------

unsigned StateBase::start(StateChart* chart)
{
    unsigned run = 0;
    {
        const std::lock_guard<std::recursive_mutex> serial(m_runMutex);
        // Each start gets its own number: if the counter stands at 4, this run is 5. stop() passes
        // the number on to customStopped(), so a listener can tell which run has ended.
        run = m_runNumber.fetch_add(1) + 1;
        // Has to be cleared before customPostStart() hands the program to its thread: a cycle that
        // finds the request set breaks off at its next block.
        m_stopRequested.store(false);
        customPreStart();
        m_startedFrom.store(chart);
        m_pendingSingleSteps.store(0);
        // Comes before customPostStart(), since State::reset() does nothing once the program is
        // running. For the same reason, starting a State that already runs keeps its time and
        // values.
        reset();
        customPostStart();
    }
    if (m_datatips)
        TesView::postAcrossThreads(this, new ShowDatatipsEvent);
    return run;
}

void StateBase::stop()
{
    StateChart* startedFrom = nullptr;
    unsigned run = 0;
    {
        const std::lock_guard<std::recursive_mutex> serial(m_runMutex);
        // Taking the chart out by exchange means one stop per start gets it. A second stop() finds
        // null, and State::customStopped() then tells no block.
        startedFrom = m_startedFrom.exchange(nullptr);
        run = m_runNumber.load();
        // Set before customStop(), so that a cycle still under way gives up at its next block
        // instead of going through the whole list.
        m_stopRequested.store(true);
        m_paused.store(false);
        m_pendingSingleSteps.store(0);
        customStop();
    }
    // The timer belongs to the GUI thread; a stop in the program thread hands this step over.
    if (QThread::currentThread() == thread())
        stopDatatipTimer();
    else
        TesView::postAcrossThreads(this, new StopDatatipsEvent);
    // Outside the serial section: the starter may start this program again from the end it hears
    // of, and it takes its own net lock, which it also holds while it starts programs.
    customStopped(startedFrom, run);
}

// A run that ends before the timer ticks, or before it starts, still leaves its last values shown.
void StateBase::stopDatatipTimer()
{
    m_datatipTimer->stop();
    if (m_datatips)
        datatipTimerTimeout();
}

void StateBase::postStateBaseStopEvent()
{
    if (TesView::mainWindow)
        TesView::postAcrossThreads(TesView::mainWindow, new StateBaseStopEvent(m_id));
}

// ---- data tips --------------------------------------------------------------------------------

void StateBase::showDatatips(bool on)
{
    // Set before anything else and read again by start() and stopDatatipTimer(). A running program
    // needs the timer for its changing values; a stopped one is refreshed once, since no cycle
    // changes them.
    m_datatips = on;
    customShowDatatips(on);
    if (on) {
        if (running()) {
            if (!m_datatipTimer->isActive())
                m_datatipTimer->start(DATATIPINTERVAL);
        } else {
            updateDatatips();
        }
    } else if (running() && m_datatipTimer->isActive()) {
        m_datatipTimer->stop();
    }
    m_canvas->update();
}

void StateBase::datatipTimerTimeout()
{
    updateDatatips();
    m_canvas->update();
}

bool StateBase::datatipTimerActive() const
{
    return m_datatipTimer->isActive();
}

void StateBase::customEvent(QEvent* e)
{
    // The run may have ended between posting and delivery, so running() is asked again; otherwise
    // the timer would tick for a stopped program.
    if (e->type() == TesViewEvent::qtType(TesViewEvent::ShowDatatips) && running() && !m_datatipTimer->isActive())
        m_datatipTimer->start(DATATIPINTERVAL);
    else if (e->type() == TesViewEvent::qtType(TesViewEvent::StopDatatips))
        stopDatatipTimer();
}

// ---- editing, clipboard and undo --------------------------------------------------------------

void StateBase::selectAll()
{
    if (StateViewInterface* view = getStateView())
        view->setSelectedItems(nodeList(), m_nets);
}

void StateBase::remove()
{
    if (m_readOnly)
        return;
    if (StateViewInterface* view = getStateView())
        view->removeSelectedItems();
}

void StateBase::copy()
{
    if (s_clipboard)
        s_clipboard->copy(this);
}

void StateBase::cut()
{
    if (m_readOnly)
        return;
    // Copying comes first, because remove() deletes the selected items. On a read-only sheet cut()
    // does neither, although copy() alone is allowed there.
    copy();
    remove();
}

void StateBase::paste()
{
    if (!s_clipboard || m_readOnly)
        return;
    // The recording spans the whole paste, so whatever the clipboard adds is recorded between the
    // same start and stop.
    startUndoRecording();
    s_clipboard->paste(this);
    stopUndoRecording();
}

bool StateBase::isClipboardEmpty() const
{
    // With no clipboard installed the answer is also "empty", which matches paste() doing nothing
    // in that case.
    return !s_clipboard || s_clipboard->isEmpty(this);
}

// A drag held during Undo would go on moving without an open step: it ends first.
void StateBase::undo()
{
    if (m_readOnly)
        return;
    if (StateViewInterface* view = getStateView())
        view->endDrag();
    m_undo->undo();
    m_canvas->update();
}

void StateBase::redo()
{
    if (m_readOnly)
        return;
    if (StateViewInterface* view = getStateView())
        view->endDrag();
    m_undo->redo();
    m_canvas->update();
}

bool StateBase::isUndoHistoryEmpty() const
{
    return m_undo->isUndoEmpty();
}
bool StateBase::isRedoHistoryEmpty() const
{
    return m_undo->isRedoEmpty();
}
void StateBase::startUndoRecording()
{
    m_undo->startRecording();
}
void StateBase::stopUndoRecording()
{
    m_undo->stopRecording();
}
void StateBase::addModifiedActionToUndoBuffer(Net* net)
{
    m_undo->bufferModifiedAction(net);
}
void StateBase::commitUndoBuffer()
{
    m_undo->commitActionBuffer();
}

// ---- project file -----------------------------------------------------------------------------

void StateBase::commonSave(XmlSink& out)
{
    out.attribute("datatips", m_datatips ? 1LL : 0LL);
    // Grid settings are asked of the view, so a program without one writes neither attribute.
    if (StateViewInterface* view = getStateView()) {
        out.attribute("gridspace", static_cast<long long>(view->gridspace()));
        out.attribute("grid", view->isGridVisible() ? 1LL : 0LL);
    }
    const QSize size = m_canvas->sceneRect().size().toSize();
    out.attribute("sizex", static_cast<long long>(size.width()));
    out.attribute("sizey", static_cast<long long>(size.height()));
    // Comes after the attributes: in XML these belong to the start tag, which has to be complete
    // before any content follows.
    out.textElement("info", m_info);
}

void StateBase::commonLoad(xmlNode* root)
{
    // A missing or unreadable number converts to 0, so data tips and grid are off unless the file
    // turns them on.
    m_datatips = zxmlGetProperty(root, "datatips").toUInt() != 0;
    m_grid = zxmlGetProperty(root, "grid").toUInt() != 0;
    // The view shows grid multipliers from 1 to 10.
    m_gridspace = unsigned(readFileInteger(root, "gridspace", 0, 10).value());
    // A canvas needs a positive size; 0, a negative or a missing side takes the default. A side
    // larger than the Options let anyone choose is held to that.
    const auto side = [root](const char* name) {
        const FileInteger size = readFileInteger(root, name, 1, MAXCANVASSIDE);
        return size.isBelow() ? DEFAULTCANVASSIDE : int(size.value());
    };
    // Each side is judged alone: a sizex of 0 with a sizey of 600 asks for 1000 by 600.
    // resizeCanvas() may still enlarge that to fit items already on the canvas.
    resizeCanvas(QSize(side("sizex"), side("sizey")));
    m_edited = false;
    // Without an info element the present text is left as it is.
    if (xmlNode* info = zxmlGetChildByName(root, QStringLiteral("info")))
        m_info = zxmlCharacterData(info);
}

bool StateBase::writeDocument(const QByteArray& bytes)
{
    QString reason;
    bool unknown = false;
    QString kept;
    // On failure the method returns before the edited flag is cleared, so the star in the caption
    // stays. The outcome flag picks the wording, and a kept copy adds the hint on getting the old
    // program back.
    if (!writeFileAtomically(getFileName(), bytes, &reason, &unknown, &kept)) {
        // Saved or not, nobody can tell: the program stays marked changed, for another save.
        //: %1 gespeichert oder nicht: das lässt sich nicht feststellen; erneut speichern, sobald die Datei erreichbar ist
        QString message = unknown ? tr("Whether %1 was saved cannot be told:\n%2\nSave again once it can be reached.")
                                        .arg(getFileName(), reason)
                                  : tr("Could not save %1:\n%2").arg(getFileName(), reason);
        // The copy's name does not end in ".tsn", the only names File > Open offers.
        if (!kept.isEmpty())
            //: Um das alte Programm zurückzuholen: die genannte Kopie unter einen Namen kopieren, der auf .tsn endet, und diesen öffnen.
            message += "\n\n" + tr("To get the old program back, copy it to a name ending in .tsn and open that.");
        ShellHooks::warning(message);
        return false;
    }
    // Cleared before the caption is rebuilt, because updateCaption() reads the flag to decide on
    // the star.
    clearEdited();
    updateCaption();
    return true;
}

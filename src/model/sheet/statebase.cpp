#include "statebase.h"

#include "core/customevents.h"
#include "core/tesview.h"
#include "nodes/net.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "sheet/stateviewinterface.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QMutexLocker>
#include <QPen>
#include <QWidget>

#include <algorithm>
#include <cassert>

namespace {
constexpr int CANVASMARGIN = 12;
}

StateBase::StateBase(StateBase_t::statebase_t kind, unsigned id)
    : m_kind(kind), m_id(id),
      m_canvas(new QGraphicsScene(0, 0, TesView::options.canvasWidth, TesView::options.canvasHeight))
{
    const QColor& background = kind == StateBase_t::STATE ? TesView::STATEBACKGROUNDCOLOR
                                                          : TesView::STATECHARTBACKGROUNDCOLOR;
    for (auto*& line : m_border) {
        line = m_canvas->addLine(QLineF(), QPen(background, 1, Qt::SolidLine));
        line->setZValue(TesView::BORDERZ);
    }
    setupCanvasBorder();
    m_canvas->update();
}

StateBase::~StateBase()
{
    m_destroying = true;
    deleteNets();
    delete m_canvas;
}

void StateBase::deleteNets()
{
    const QList<Net*> nets = std::exchange(m_nets, {});
    qDeleteAll(nets);
}

// ---- file, flags and caption ----------------------------------------------------------------

void StateBase::setFileName(const QString& name, bool provisional)
{
    m_fileName = name;
    _isNamed = !provisional;
}

void StateBase::setEdited()
{
    if (m_edited || !m_created)
        return;
    m_edited = true;
    updateCaption();
}

QString StateBase::getName() const
{
    QFileInfo info(m_fileName);
    QString name = info.fileName();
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
    if (TesView::mainWindow)
        QCoreApplication::postEvent(TesView::mainWindow, new StateBaseCaptionChangedEvent(m_id));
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
    const QLineF l = getBorder(border)->line();
    return QRect(l.p1().toPoint(), l.p2().toPoint()).normalized();
}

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
    s = s.expandedTo(optimal);
    m_edited = true;
    m_canvas->setSceneRect(0, 0, s.width(), s.height());
    setupCanvasBorder();
    m_canvas->update();
}

// ---- nets ------------------------------------------------------------------------------------

void StateBase::destroyed(NetLine* line)
{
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
    for (Net* net : m_nets) {
        if (net->id() == id)
            return net;
    }
    return nullptr;
}

bool StateBase::insertNet(Net* net)
{
    if (m_nets.contains(net))
        return false;
    if (net->id() == 0)
        net->setId(m_nextNetId++);
    m_nets.append(net);
    return true;
}

bool StateBase::addNet(Net* net)
{
    setEdited();
    QMutexLocker locker(&m_netMutex);
    return insertNet(net);
}

// Takes no lock: removeNetLine calls it with the net mutex held.
void StateBase::removeNet(Net* net)
{
    setEdited();
    m_nets.removeOne(net);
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
    Net* split = net->removePartial(line);
    if (net->numInputSlots() == 0 || net->numOutputSlots() == 0)
        removeNet(net);
    if (!split)
        return;
    if (split->numInputSlots() == 0 || split->numOutputSlots() == 0)
        delete split;
    else
        insertNet(split);
}

bool StateBase::removeNetPoint(NetPoint* point)
{
    if (!point)
        return false;
    setEdited();
    QMutexLocker locker(&m_netMutex);
    const bool removed = point->remove();
    if (removed)
        delete point;
    return removed;
}

NetPoint* StateBase::addNetPoint(NetLine* line, const QPoint& p)
{
    if (!line)
        return nullptr;
    QMutexLocker locker(&m_netMutex);
    return line->addPoint(p);
}

/*
 * Turns presses on docks into wiring: a press passes the allows() test, then begins a net or ends
 * the one in progress, depending on whether m_net is set. Corners and pointer moves in between act
 * on that net and its cached open line. Both ways of finishing clear the two pointers, so the next
 * press begins afresh.
 */
#include "netdrawing.h"

#include "nodes/net.h"
#include "nodes/netline.h"
#include "nodes/netpoint.h"
#include "nodes/slots/slot.h"
#include "sheet/statebase.h"

#include <QCoreApplication>
#include <QMutexLocker>

bool NetDrawing::allows(NetDock* dock, const Net* net)
{
    if (!dock->allowsConnection(net))
        return false;
    // With no net yet, the self-wiring test is skipped, so any slot that accepts a connection can
    // begin one.
    if (net && dock->isA(NetDock_t::SLOT) && net->isConnectionCollision(static_cast<Slot*>(dock))) {
        dock->setConnectionDenyMessage(
            QCoreApplication::translate("NetDrawing", "A block is wired to itself only through a corner."));
        return false;
    }
    return true;
}

void NetDrawing::dockPressed(NetDock* dock)
{
    // A refused press leaves the net in progress untouched, so another dock can still be tried.
    if (!allows(dock, m_net))
        return;
    if (m_net)
        finish(dock);
    else
        start(dock);
}

void NetDrawing::start(NetDock* dock)
{
    if (dock->isA(NetDock_t::SLOT)) {
        m_net = new Net(m_sheet->canvas(), m_sheet);
        m_continued = false;
    } else {
        m_net = static_cast<NetPoint*>(dock)->getNet();
        m_continued = true;
        // Buffered before setOuterPoint() below alters the net, so the snapshot holds its earlier
        // state.
        m_sheet->addModifiedActionToUndoBuffer(m_net);
    }
    QMutexLocker locker(m_sheet->netMutex());
    m_net->setOuterPoint(dock);
    updateOpenLine();
}

void NetDrawing::finish(NetDock* dock)
{
    m_sheet->startUndoRecording();
    if (dock->isA(NetDock_t::SLOT)) {
        completeAtSlot(dock);
    } else {
        auto* point = static_cast<NetPoint*>(dock);
        {
            QMutexLocker locker(m_sheet->netMutex());
            m_net->setOuterPoint(point);
        }
        // A continued net is absorbed by the other one: the step keeps it as it was before.
        if (m_continued)
            m_sheet->commitUndoBuffer();
        m_sheet->mergeNet(m_net, point);
        m_net = nullptr;
        m_openLine = nullptr;
    }
    m_sheet->stopUndoRecording();
}

// allows() has already refused two slots of one block joined straight.
void NetDrawing::completeAtSlot(NetDock* dock)
{
    auto* slot = static_cast<Slot*>(dock);
    {
        QMutexLocker locker(m_sheet->netMutex());
        m_net->setOuterPoint(slot);
    }
    // Only a continued net has a snapshot buffered by start(); a new one has none.
    if (!m_sheet->addNet(m_net))
        m_sheet->commitUndoBuffer();
    m_net = nullptr;
    m_openLine = nullptr;
}

void NetDrawing::addCorner(const QPoint& snapped)
{
    if (!m_net)
        return;
    QMutexLocker locker(m_sheet->netMutex());
    m_net->add(snapped);
    updateOpenLine();
}

void NetDrawing::follow(const QPoint& p)
{
    if (m_openLine)
        m_openLine->movePoint(p, nullptr);
}

void NetDrawing::drop()
{
    if (!m_net)
        return;
    m_sheet->stopUndoRecording();
    // Copied first because forget() clears the member; the drawing state is already empty when the
    // line is removed.
    NetLine* open = m_openLine;
    forget();
    m_sheet->removeNetLine(open);
}

void NetDrawing::forget()
{
    m_net = nullptr;
    m_openLine = nullptr;
    m_continued = false;
}

void NetDrawing::updateOpenLine()
{
    m_openLine = m_net->openLine();
}

#pragma once

#include <QPoint>

class Net;
class NetDock;
class NetLine;
class StateBase;

// Drawing a net: started at a slot (a new net) or continued from a net point of a net the sheet
// holds, grown by corners, and completed on a slot or a net point in one undo step. Starting,
// growing and dropping record nothing. Every change of the wiring holds the sheet's net mutex,
// since slots and held nets are read by a running program.
class NetDrawing
{
public:
    explicit NetDrawing(StateBase* sheet) : m_sheet(sheet) {}

    bool isDrawing() const { return m_net != nullptr; }
    Net* net() const { return m_net; }
    NetLine* openLine() const { return m_openLine; }

    // The connection test of a dock against a net (null: none drawn), status text included. A net
    // with no corner yet cannot end on a block it starts from; the dock says so like any refusal,
    // so the look shown before a press matches what the press does.
    static bool allows(NetDock* dock, const Net* net);

    // Starts a net at the dock, or ends the net being drawn there; nothing when the dock refuses.
    void dockPressed(NetDock* dock);
    void addCorner(const QPoint& snapped);
    void follow(const QPoint& p);
    // Drops the net being drawn: a new net vanishes, a continued one keeps what it had.
    void drop();
    // The open line was deleted under the drawing (an undo removed its net): stop without
    // touching anything.
    void forget();

private:
    void start(NetDock* dock);
    void finish(NetDock* dock);
    void completeAtSlot(NetDock* dock);
    void updateOpenLine();

    StateBase* m_sheet;
    Net* m_net = nullptr;
    NetLine* m_openLine = nullptr;
    bool m_continued = false;
};

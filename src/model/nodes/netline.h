#pragma once

#include "core/itemtypes.h"
#include <QGraphicsLineItem>
#include <QList>
#include <QString>

class Net;
class NetDock;
class NetPoint;
class StateBase;

// One straight segment of a net between two docks (slots or net points). Its position is its
// start point; both ends stay on the canvas grid.
class NetLine : public QGraphicsLineItem
{
public:
    NetLine(StateBase* sheet, QGraphicsScene* canvas, Net* net);
    ~NetLine() override;

    enum { Type = ItemType::NETLINE };
    int type() const override { return Type; }

    Net* getNet() const { return m_net; }
    void setNet(Net* net);
    NetDock* startDock() const { return m_start; }
    NetDock* endDock() const { return m_end; }
    void setEndDock(NetDock* dock) { m_end = dock; }
    void releaseStart() { m_start = nullptr; }
    NetDock* getOppositeEnd(NetDock* dock) const;
    QList<NetPoint*> netPoints() const;

    void setStart(NetDock* dock);
    void movePoint(const QPoint& p, NetDock* dock);
    void redock(NetDock* from, NetDock* to);
    NetPoint* addPoint(const QPoint& p);
    bool isParallelTo(const NetLine* other) const;

    QPoint startPoint() const;
    QPoint endPoint() const;

    bool allowsConnection(const Net* net);
    void setAccept(Net* net);
    bool accepts() const { return m_accept; }
    QString& connectionDeniedMessage() { return m_deniedMessage; }
    void setConnectionAllowMessage(const QString& text);
    void setConnectionDenyMessage(const QString& reason);

    // A press this far beside the line, measured across it, still hits it: a one-pixel line is
    // too thin a target for a hand on a mouse.
    static constexpr int HITMARGIN = 2;

    // The toolkit's line item strokes its path to find its bounds; canvas searches and moves ask for
    // them all the time, so a line answers with its box and the hit margin around it.
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    NetDock* m_start = nullptr;
    NetDock* m_end = nullptr;
    QString m_deniedMessage;
    bool m_accept = true;
    Net* m_net;
    StateBase* m_sheet;
};

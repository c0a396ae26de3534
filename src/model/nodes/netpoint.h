#pragma once

#include "core/itemtypes.h"
#include "nodes/netdock.h"

#include <QGraphicsEllipseItem>

class StateBase;

// A junction or corner of a net: a 9 x 9 circle that is itself a net dock. Its position is its
// centre, always on the canvas grid.
class NetPoint : public QGraphicsEllipseItem, public NetDock
{
public:
    NetPoint(StateBase* sheet, QGraphicsScene* canvas, Net* net);
    NetPoint(StateBase* sheet, QGraphicsScene* canvas, Net* net, unsigned id);
    ~NetPoint() override;

    enum { Type = ItemType::NETPOINT };
    int type() const override { return Type; }

    unsigned id() const { return m_id; }
    void setId(unsigned id) { m_id = id; }
    Net* getNet() const { return m_net; }
    void setNet(Net* net) { m_net = net; }

    QPoint getPoint() override { return pos(); }
    QPoint pos() const { return QPoint(int(QGraphicsEllipseItem::pos().x()), int(QGraphicsEllipseItem::pos().y())); }
    void movePoint(const QPoint& p);
    void moveBy(const QPoint& offset) { movePoint(pos() + offset); }
    void setRedraw() { update(); }
    bool remove();

    bool allowsConnection(const Net* net) override;
    void setAccept(Net* net);
    bool accepts() const { return m_accept; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    void init(QGraphicsScene* canvas);

    bool m_accept = true;
    Net* m_net;
    unsigned m_id;
    StateBase* m_sheet;
};

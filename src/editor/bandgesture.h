#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QGraphicsRectItem;
class QGraphicsScene;
class Node;
class NetLine;
class NetPoint;

// The rubber band: a plain rectangle from the press point to the pointer, drawn either way.
// It reports exactly the items that touch it.
class BandGesture
{
public:
    struct Hits
    {
        QList<Node*> nodes;
        QList<NetPoint*> points;
        QList<NetLine*> lines;
    };

    explicit BandGesture(QGraphicsScene* scene);
    ~BandGesture();
    BandGesture(const BandGesture&) = delete;
    BandGesture& operator=(const BandGesture&) = delete;

    bool isShown() const;
    QRect rect() const;
    void start(const QPoint& origin);
    void update(const QPoint& p);
    void hide();
    Hits hits() const;
    // The scene is going away and takes the band item with it.
    void release() { m_band = nullptr; }

private:
    QGraphicsRectItem* m_band;
    QPoint m_origin;
};

#pragma once

#include "mapviewitem.h"

#include <QBrush>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QGraphicsScene;
class RobotViewCircle;
class RobotViewHeading;

// A figure on the map: a disc with a heading line, in canvas coordinates. With non-zero flags the
// mouse moves it by its disc and turns it by its heading line; every placement is reported.
class RobotView : public QObject, public MapViewItem
{
    Q_OBJECT

public:
    RobotView(QGraphicsScene* canvas, QWidget* view, int z, int diameter, int flags, const QBrush& brush);
    ~RobotView() override;

    void setPose(double x, double y, double phi);
    void pose(double* x, double* y, double* phi) const;
    void moveBy(const QPoint& d);
    // One degree per canvas unit of vertical travel, upwards counter-clockwise.
    void rotateBy(const QPoint& d);

    // The map's events; the toolkit's event handler stays visible beside it.
    using QObject::event;
    void event(int type, const QPoint& point, MapViewItem* source) override;

    RobotViewCircle* circle() const { return m_circle; }
    RobotViewHeading* headingLine() const { return m_heading; }

signals:
    void robotMoved(double x, double y, double phi);
    // After robotMoved, when the mouse moved or turned the figure rather than a program.
    void placedByHand();

private:
    void circleEvent(int type, const QPoint& point);
    void headingEvent(int type, const QPoint& point);
    void setCursor(const QCursor& cursor);
    static const QCursor& rotateCursor();

    QPointer<QWidget> m_view;
    RobotViewCircle* m_circle;
    RobotViewHeading* m_heading;
    QPoint m_last;
    bool m_moving = false;
    bool m_rotating = false;
};

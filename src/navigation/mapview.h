#pragma once

#include <QGraphicsView>
#include <QPixmap>
#include <QPoint>

#include <memory>

class FocusEdge;
class MapViewItem;
class QGraphicsScene;
class RobotView;

// The position map's canvas view: world -500 .. 500 in x and y on a 1000 by 1000 canvas, y upwards
// in the world and downwards on the canvas. It shows the robot figure and the set-pose figure,
// which the mouse moves and turns, zooms about the centre and reports the visible area's lower-left
// corner for the rulers. It takes the focus, with which the arrow keys scroll it, and shows it with a
// line along its edge, as the program's canvas does.
class MapView : public QGraphicsView
{
    Q_OBJECT

public:
    static constexpr int CANVASSIZE = 1000;

    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    static QPoint worldToCanvas(const QPoint& p) { return {p.x() + 500, 500 - p.y()}; }
    static QPoint canvasToWorld(const QPoint& p) { return {p.x() - 500, 500 - p.y()}; }
    // Into [0, 360]: 360 stays 360, -360 becomes 0, as whole turns are taken off one at a time.
    static double normalisedHeading(double phi);

    // World coordinates, truncated toward zero to whole units.
    void setRobotPose(double x, double y, double phi);
    void setVirtualRobotPose(double x, double y, double phi);
    // The picture's lower-left corner lies on the world point (x, y); a null picture leaves white.
    void setBackground(const QPixmap& picture, int x, int y);
    // Factors that are not positive and finite are ignored: nothing could be shown at them.
    void setZoom(double factor);
    double zoom() const { return m_zoom; }

    // A view's own hint would ask for the whole canvas; the dialog opens on a part of it.
    QSize sizeHint() const override { return {320, 320}; }

    RobotView* robotFigure() const { return m_robot.get(); }
    RobotView* virtualRobotFigure() const { return m_virtualRobot.get(); }
    MapViewItem* hoverItem() const { return m_hover; }
    const QPixmap& background() const { return m_background; }

public slots:
    void on_robotMoved(double x, double y, double phi);

signals:
    // World coordinates of the visible area's lower-left corner.
    void contentsMoved(double x, double y);
    // The set pose in world coordinates, phi in [0, 360].
    void virtualRobotMoved(double x, double y, double phi);

protected:
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint canvasPoint(const QMouseEvent* event) const;
    MapViewItem* itemAt(const QPoint& canvasPoint) const;
    void calcContentsMoved();

    QGraphicsScene* m_canvas;
    double m_zoom = 1.0;
    std::unique_ptr<RobotView> m_robot;
    std::unique_ptr<RobotView> m_virtualRobot;
    MapViewItem* m_hover = nullptr;
    QPixmap m_background;
    FocusEdge* m_focusEdge;
};

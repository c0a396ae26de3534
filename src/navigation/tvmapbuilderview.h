#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>

class MapView;
class QGridLayout;
class QPixmap;
class Ruler;
class TVMapBuilder;

// The position map as the block's dialog shows it: the map view with a ruler along its top and
// its left edge. It shows the model's two poses and writes the set pose back when the user moves
// or turns it. Built by the dialog and gone with it; the model outlives it.
class TVMapBuilderView : public QWidget
{
    Q_OBJECT

public:
    // The robot pose on its way from the program thread to the map.
    class RobotMovedEvent : public QEvent
    {
    public:
        static constexpr QEvent::Type TYPE = QEvent::Type(1000);
        RobotMovedEvent(double x, double y, double phi) : QEvent(TYPE), x(x), y(y), phi(phi) {}
        const double x;
        const double y;
        const double phi;
    };

    TVMapBuilderView(QWidget* parent, TVMapBuilder* model);
    ~TVMapBuilderView() override;

    double zoom() const { return m_zoom; }
    int contentsX() const;
    int contentsY() const;
    void setContentsPos(int x, int y);
    void setBackground(const QPixmap& picture, int x, int y);

    MapView* mapView() const { return m_mapView; }
    Ruler* horizontalRuler() const { return m_horizontalRuler; }
    Ruler* verticalRuler() const { return m_verticalRuler; }

    // The event type that carries a new set pose from the model to the map.
    static QEvent::Type virtualRobotMovedEventType();

public slots:
    void setZoom(double percent);
    // Any thread: only read the model and post to this view.
    void on_robotMoved();
    void on_virtualRobotMoved();
    void on_contentsMoved(double x, double y);

protected:
    void customEvent(QEvent* event) override;

private:
    Ruler* m_verticalRuler;
    Ruler* m_horizontalRuler;
    MapView* m_mapView;
    // The block and its model can go before the dialog area that holds this view.
    const QPointer<TVMapBuilder> m_model;
    QGridLayout* m_layout;
    double m_zoom = 100.0;
};

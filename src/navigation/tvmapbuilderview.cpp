#include "tvmapbuilderview.h"

#include "core/crossthreadpost.h"
#include "mapview.h"
#include "ruler.h"
#include "tvmapbuilder.h"

#include <QGridLayout>
#include <QScrollBar>

TVMapBuilderView::TVMapBuilderView(QWidget* parent, TVMapBuilder* model)
    : QWidget(parent),
      m_verticalRuler(nullptr),
      m_horizontalRuler(nullptr),
      m_mapView(nullptr),
      m_model(model),
      m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_mapView = new MapView(this);
    double x, y, phi;
    m_model->robotPose(&x, &y, &phi);
    m_mapView->setRobotPose(x, y, phi);
    m_model->virtualRobotPose(&x, &y, &phi);
    m_mapView->setVirtualRobotPose(x, y, phi);
    // Connected after the first placement, which is not written back.
    connect(m_mapView, &MapView::virtualRobotMoved, m_model, &TVMapBuilder::on_virtualRobotMoved);
    m_verticalRuler = new Ruler(Qt::Vertical, this);
    m_horizontalRuler = new Ruler(Qt::Horizontal, this);
    m_layout->addWidget(m_mapView, 1, 1);
    m_layout->addWidget(m_verticalRuler, 1, 0);
    m_layout->addWidget(m_horizontalRuler, 0, 1);
    connect(m_mapView, &MapView::contentsMoved, this, &TVMapBuilderView::on_contentsMoved);
    m_model->attachView(this);
}

// Once detached no program thread reaches this view; events already posted go with it.
TVMapBuilderView::~TVMapBuilderView()
{
    if (m_model)
        m_model->detachView(this);
}

QEvent::Type TVMapBuilderView::virtualRobotMovedEventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

int TVMapBuilderView::contentsX() const
{
    return m_mapView->horizontalScrollBar()->value();
}

int TVMapBuilderView::contentsY() const
{
    return m_mapView->verticalScrollBar()->value();
}

void TVMapBuilderView::setContentsPos(int x, int y)
{
    m_mapView->horizontalScrollBar()->setValue(x);
    m_mapView->verticalScrollBar()->setValue(y);
}

void TVMapBuilderView::setBackground(const QPixmap& picture, int x, int y)
{
    m_mapView->setBackground(picture, x, y);
}

void TVMapBuilderView::setZoom(double percent)
{
    m_zoom = percent;
    m_horizontalRuler->setZoom(percent / 100.0);
    m_verticalRuler->setZoom(percent / 100.0);
    m_mapView->setZoom(percent / 100.0);
}

// Called under the model's lock, which the model holds while it exists.
void TVMapBuilderView::on_robotMoved()
{
    double x, y, phi;
    m_model->robotPose(&x, &y, &phi);
    TesView::postAcrossThreads(this, new RobotMovedEvent(x, y, phi));
}

// The set pose is read when the event arrives, so a burst of changes shows the latest.
void TVMapBuilderView::on_virtualRobotMoved()
{
    TesView::postAcrossThreads(this, new QEvent(virtualRobotMovedEventType()));
}

void TVMapBuilderView::customEvent(QEvent* event)
{
    if (m_model)
        m_model->syncWithNotifications();
    if (event->type() == RobotMovedEvent::TYPE) {
        const auto* moved = static_cast<RobotMovedEvent*>(event);
        m_mapView->setRobotPose(moved->x, moved->y, moved->phi);
    } else if (event->type() == virtualRobotMovedEventType() && m_model) {
        double x, y, phi;
        m_model->virtualRobotPose(&x, &y, &phi);
        m_mapView->setVirtualRobotPose(x, y, phi);
    }
}

// Both rulers start at the visible area's lower-left corner; the vertical one rises above the
// map's horizontal scroll bar.
void TVMapBuilderView::on_contentsMoved(double x, double y)
{
    const QScrollBar* bar = m_mapView->horizontalScrollBar();
    m_horizontalRuler->setStart(x, 0);
    m_verticalRuler->setStart(y, bar->isVisible() ? bar->height() : 0);
}

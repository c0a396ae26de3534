/*
 * Shows the block's map with a zoom box above it. The view works directly on the block's model,
 * while zoom and scroll position are copied: from the block when the widgets are built or shown,
 * and back through storeMapState().
 */
#include "mapbuilderdialog.h"

#include "mapbuilder.h"
#include "mapview.h"
#include "robotview.h"
#include "tvmapbuilderview.h"

#include <QSpinBox>
#include <QVBoxLayout>

MapBuilderDialog::MapBuilderDialog(DialogView* view, MapBuilder* block) : NodeDialog(view, block, {}), m_block(block) {}

QWidget* MapBuilderDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    m_zoom = new QSpinBox(content);
    m_zoom->setRange(int(MapBuilder::MINZOOM), int(MapBuilder::MAXZOOM));
    m_zoom->setSingleStep(10);
    m_zoom->setValue(int(m_block->zoom()));
    layout->addWidget(m_zoom);
    m_view = new TVMapBuilderView(content, m_block->model());
    m_view->setMinimumSize(100, 100);
    layout->addWidget(m_view);
    m_view->setBackground(m_block->background(), m_block->backgroundOffset().x(), m_block->backgroundOffset().y());
    // The view gets the exact zoom, while the box holds whole percents: 133.5 shows as 133. The
    // box is connected only afterwards, so filling it does not round the view's zoom.
    m_view->setZoom(m_block->zoom());
    connect(m_zoom, &QSpinBox::valueChanged, this, &MapBuilderDialog::on_zoom_valueChanged);
    // The set pose is kept in the file; the zoom and the scroll position are the view's own.
    connect(m_view->mapView()->virtualRobotFigure(), &RobotView::placedByHand, this, &NodeDialog::setEdited);
    return content;
}

// Only the map follows; the block learns the zoom on closing or saving.
void MapBuilderDialog::on_zoom_valueChanged(int percent)
{
    m_view->setZoom(percent);
}

void MapBuilderDialog::storeMapState()
{
    // The view exists only once createCustomWidget() has run; before that the block keeps the
    // values it has.
    if (m_view && m_block)
        m_block->setMapState(m_view->contentsX(), m_view->contentsY(), m_view->zoom());
}

void MapBuilderDialog::showEvent(QShowEvent* event)
{
    NodeDialog::showEvent(event);
    // The scroll position is restored here, after the base class has handled the show, and not
    // when the view is built.
    if (m_view && m_block)
        m_view->setContentsPos(m_block->contentsX(), m_block->contentsY());
}

void MapBuilderDialog::closeEvent(QCloseEvent* event)
{
    // Stored before the base class handles the close, so the block has the values whatever then
    // happens to the dialog.
    storeMapState();
    NodeDialog::closeEvent(event);
}

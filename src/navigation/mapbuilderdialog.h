#pragma once

#include "nodedialog.h"

#include <QPointer>

class MapBuilder;
class QSpinBox;
class TVMapBuilderView;

// The position view's map with a zoom box above it. The zoom and the scroll position reach the
// block only when the dialog closes or the program is saved with the dialog open.
class MapBuilderDialog : public NodeDialog
{
    Q_OBJECT

public:
    MapBuilderDialog(DialogView* view, MapBuilder* block);

    // Null until page 0 is built at the first show.
    TVMapBuilderView* view() const { return m_view; }
    QSpinBox* zoomBox() const { return m_zoom; }
    // Hands the map's scroll position and zoom to the block.
    Q_INVOKABLE void storeMapState();

protected:
    QWidget* createCustomWidget(QWidget* parent) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_zoom_valueChanged(int percent);

private:
    // A program's blocks go before its dialog area.
    QPointer<MapBuilder> m_block;
    TVMapBuilderView* m_view = nullptr;
    QSpinBox* m_zoom = nullptr;
};

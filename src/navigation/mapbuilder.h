#pragma once

#include "nodes/statenode.h"
#include "tvmapbuilder.h"

#include <QMap>
#include <QPixmap>
#include <QString>

class ValueSlot;

// The position view (main type 43): shows the robot's pose from its inputs on a map and outputs the
// set pose that the user places there with the mouse, or that the extern inputs give while "extern
// set" is true. The block owns the map's model; the map widget lives only in its dialog. Nothing is
// reset at start or stop: the poses, the background, the scroll position and the zoom are kept in
// the program file.
class MapBuilder : public StateNode
{
public:
    static constexpr double MINZOOM = 10.0;
    static constexpr double MAXZOOM = 400.0;
    static constexpr double DEFAULTZOOM = 100.0;

    MapBuilder(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);
    ~MapBuilder() override;

    static NodeDescriptor descriptor();

    // A zoom text that is no number, or one not above 0, gives 100; others are held to 10 .. 400.
    static double zoomFrom(const QString& text);

    TVMapBuilder* model() { return &m_model; }
    // GUI thread.
    double zoom() const { return m_zoom; }
    int contentsX() const { return m_contentsX; }
    int contentsY() const { return m_contentsY; }
    void setMapState(int contentsX, int contentsY, double zoom);
    const QPixmap& background() const { return m_background; }
    QPoint backgroundOffset() const { return {m_backgroundOffsetX, m_backgroundOffsetY}; }

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    void takeMapStateFromOpenDialog();

    ValueSlot* const m_in[4];
    ValueSlot* const m_out[3];
    ValueSlot* const m_extern[3];
    TVMapBuilder m_model;
    QString m_backgroundFile;
    int m_backgroundOffsetX = 0;
    int m_backgroundOffsetY = 0;
    QPixmap m_background;
    int m_contentsX = 450;
    int m_contentsY = 450;
    double m_zoom = DEFAULTZOOM;
};

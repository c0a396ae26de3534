#ifndef KIVSEGMENTVIEW_H
#define KIVSEGMENTVIEW_H

#include "segmentcolorindex.h"

#include <QWidget>

// One channel of a colour class as a strip: value v is a short bar at column v + 5, drawn when
// the class accepts it. A channel that takes no part accepts every value and shows as a full red
// strip. In scale mode the view draws the value axis under the strips instead. GUI thread only.
class KIVSegmentView : public QWidget
{
    Q_OBJECT

public:
    // Where value 0 lies; value v lies v columns further right.
    static constexpr int ORIGIN = 5;

    explicit KIVSegmentView(QWidget* parent = nullptr);

    void setSegmentColorIndex(const kiv::SegmentColorIndex& set);
    const kiv::SegmentColorIndex& segmentColorIndex() const { return _set; }
    void drawCoordinateSystem(bool on);
    void viewPixelValues(bool on);
    bool showsPixelValues() const { return _showValues; }

    QSize sizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintStrip(class QPainter& painter);
    void paintScale(class QPainter& painter);

    bool _scale = false;
    bool _showValues = true;
    kiv::SegmentColorIndex _set;
};

#endif

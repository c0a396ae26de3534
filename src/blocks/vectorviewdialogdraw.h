#pragma once

#include "core/vector.h"

#include <QLine>
#include <QList>
#include <QPixmap>
#include <QWidget>

#include <vector>

class VectorView;

// Draws the block's vectors as red lines from an origin at the centre of the largest square in
// the widget's top left corner, scaled so the longest (at least length 1) reaches near its edge.
// Double-buffered: each update draws the picture once, painting only copies it.
class VectorViewDialogDraw : public QWidget
{
public:
    VectorViewDialogDraw(QWidget* parent, VectorView* node);

    // The picture as last drawn, the size of the widget.
    const QPixmap& pixmap() const { return m_pixmap; }
    void refreshPixmap();

    // The origin in widget coordinates for a drawing of that size.
    static QPoint origin(QSize size);
    // The two axes and then one line per vector, in widget coordinates.
    static QList<QLine> axes(QSize size);
    static QList<QLine> lines(QSize size, const std::vector<Vector>& vectors);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VectorView* m_node;
    QPixmap m_pixmap;
};

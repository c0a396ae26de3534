#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;

// The sign that a large area which takes keys (the canvas, a table) has the focus: a line in the
// highlight colour along the inside of its viewport, shown however the focus came, as the style
// outlines a focused text field. The style's own focus rectangle would be a faint line far from
// where the person looks, or nothing at all in an empty table.
//
// The area draws the line at the end of its own painting (paint()); this object repaints the
// viewport when the focus comes or goes, and after a scroll, which shifts the painted pixels and
// the line with them.
class FocusEdge : public QObject
{
    Q_OBJECT

public:
    explicit FocusEdge(QAbstractScrollArea* area);

    // Whether the widget is an area that draws the line.
    static bool isOn(const QWidget& widget);

    // Draws the line while the area has the focus; call from the area's paintEvent.
    void paint() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void repaint() const;

    QAbstractScrollArea* m_area;
    // Held on its own: an area being destroyed gets its last focus-out when only its QWidget part
    // is left, and its viewport, a child, outlives that part.
    QPointer<QWidget> m_viewport;
};

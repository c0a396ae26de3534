#pragma once

#include "point.h"

#include <QPixmap>
#include <QPolygon>
#include <QRect>
#include <QWidget>

class QMenu;
class TransferFunction;
class TransferFunctionDialog;

// The characteristic drawn over the block's value range, edited with the mouse: a left press picks
// and drags a point, a right press offers to remove the point under it or to add one where no point
// is. The selection is a point index (-1 for none), since every edit may move points in the list.
class TransferFunctionDialogDraw : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MARGIN = 10;

    TransferFunctionDialogDraw(QWidget* parent, TransferFunction* node, TransferFunctionDialog* dialog);

    int selection() const { return m_selection; }
    void setSelected(int index);
    const QPixmap& pixmap() const { return m_pixmap; }
    void refreshPixmap();

    // Scales between values and widget pixels over the block's range; a range without extent on an
    // axis is drawn as a span of 1 there.
    QPoint value2pixel(const Point& p) const;
    Point pixel2value(QPoint q) const;
    QRect plotRect() const { return m_plotRect; }

public slots:
    void removePoint();
    void addPoint();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The first point within the pick tolerance of pos; -1 for none.
    int pick(QPoint pos) const;
    void selectionChanged();
    // The points are what the file keeps: every change to them marks the program.
    void edited();
    void drawAxes(QPainter& painter) const;
    void drawCurve(QPainter& painter) const;
    void showMenu(QMenu& menu);

    TransferFunction* m_node;
    TransferFunctionDialog* m_dialog;
    QPixmap m_pixmap;
    QRect m_plotRect;
    const QPolygon m_yArrow{{{-3, 0}, {0, -6}, {3, 0}}};
    const QPolygon m_xArrow{{{0, -3}, {6, 0}, {0, 3}}};
    int m_selection = 0;
    QPoint m_menuPos;
    bool m_dragging = false;
    const QPoint m_pickOffset{6, 6};
};

#pragma once

#include "point.h"

#include "nodes/statenode.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

class ValueSlot;

// Passes its input through a piecewise-linear characteristic (main type 26): linear between
// neighbouring points, the first point's y left of the curve and the last point's y right of it.
// The points stand in ascending order of x (several may share an x) and are never fewer than two.
// An integer value range frames the curve in the editor; it is widened to whole numbers to take in
// added or typed points, while dragged points are kept inside it.
//
// Threads: the editor changes the points in the GUI thread through the operations below, which
// take the block's mutex; the cycle evaluates the curve under the same mutex. The range belongs
// to the GUI thread alone: the cycle never reads it.
class TransferFunction : public StateNode
{
public:
    TransferFunction(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    QList<Point> points() const;
    int numPoints() const;
    int xMin() const { return m_xmin; }
    int xMax() const { return m_xmax; }
    int yMin() const { return m_ymin; }
    int yMax() const { return m_ymax; }

    // Inserts the point after every point with an equal x and widens the range to hold it.
    // Returns its index, or -1 (nothing changed) when a coordinate is not a finite number.
    int addPoint(const Point& p);
    // False, and nothing changes, when only two points are left or the index names none.
    bool removePoint(int index);
    // Dragging (widen false): the point follows p but stays between its neighbours' x and inside
    // the range. Typed values (widen true): the range widens to take in p, the point takes p.y and
    // p.x limited to its neighbours' x, so the list stays in order. False when the index names no
    // point or a coordinate is not a finite number.
    bool movePoint(int index, const Point& p, bool widen);
    // Refuses (false, nothing changed) a range whose minimum is not below its maximum; otherwise
    // stores it and widens it again to hold every point.
    bool setRange(int xmin, int xmax, int ymin, int ymax);
    // The first point lying strictly within |a - b| of a on both axes; -1 for none. The editor
    // passes for b the value a few pixels away from a, so the difference is a pick tolerance.
    int findPoint(const Point& a, const Point& b) const;

    // The output for the input x over a characteristic ordered by x; nothing (false) for an input
    // that is not a number.
    static bool evaluate(const QList<Point>& points, float x, float& output);

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    void widenFor(const Point& p);
    void setMaxima();

    ValueSlot* const m_slotI1;
    ValueSlot* const m_slotO1;
    float m_input = 0;
    float m_output = 0;
    mutable QMutex m_mutex; // guards m_points between the editor and the cycle
    QList<Point> m_points;
    int m_xmin = -2;
    int m_xmax = 2;
    int m_ymin = -2;
    int m_ymax = 2;
};

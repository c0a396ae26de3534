#pragma once

#include "nodes/statenode.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>

class ValueSlot;

// The reading of one of the robot's infrared distance sensors in volts, and the direction the
// sensor points in (main type 19). Sensors count from 1 (0: none), in the block and in our robot
// library alike; sensor n points 40 (n - 1) degrees from the robot's heading. Its dialog lists the
// sensors the robot library reports.
class Distance : public StateNode
{
    Q_OBJECT

public:
    Distance(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // GUI thread: the sensor and its heading, from the program's next cycle on.
    void setDistance(unsigned n);
    unsigned sensor() const { return m_sensor.load(std::memory_order_relaxed); }
    int heading() const { return m_heading.load(std::memory_order_relaxed); }

    // The dialog's sensor list for a robot with that many sensors, " --- " first.
    static QStringList choices(unsigned sensorCount);

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotValue;
    ValueSlot* const m_slotHeading;
    std::atomic<unsigned> m_sensor{0};
    float m_value = 0;
    std::atomic<int> m_heading{0};
};

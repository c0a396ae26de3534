#pragma once

#include "nodes/statenode.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>

class ValueSlot;

// Drives one of the robot's three motors (main type 14): set velocity with a priority, the
// controller gains, brake and position reset go to the robot; actual velocity, position and
// current come back, all as whole numbers. The motor number counts from 1 (0: none); the robot
// library numbers motors from 0.
// Its dialog chooses the motor, sets the gains and reset on start through the setters below.
class Motor : public StateNode
{
    Q_OBJECT

public:
    static constexpr unsigned NUMMOTORS = 3;

    Motor(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // GUI thread; the program thread uses the new values from its next cycle on.
    void setMotor(unsigned n);
    unsigned motor() const { return m_motor.load(std::memory_order_relaxed); }
    void setKp(float kp) { m_kp.store(kp, std::memory_order_relaxed); }
    void setKi(float ki) { m_ki.store(ki, std::memory_order_relaxed); }
    void setKd(float kd) { m_kd.store(kd, std::memory_order_relaxed); }
    float kp() const { return m_kp.load(std::memory_order_relaxed); }
    float ki() const { return m_ki.load(std::memory_order_relaxed); }
    float kd() const { return m_kd.load(std::memory_order_relaxed); }
    void setResetOnStart(bool on) { m_resetOnStart.store(on, std::memory_order_relaxed); }
    bool resetOnStart() const { return m_resetOnStart.load(std::memory_order_relaxed); }

    // The dialog's motor list (" --- " first), its gain sliders (steps of 1/255) and value labels.
    static QStringList choices();
    static float gainFromSlider(int position);
    static int sliderFromGain(float gain);
    static QString gainText(float gain);

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customReset() override;
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotVelocity;
    ValueSlot* const m_slotPriority;
    ValueSlot* const m_slotResetPosition;
    ValueSlot* const m_slotBrake;
    ValueSlot* const m_slotActualVelocity;
    ValueSlot* const m_slotPosition;
    ValueSlot* const m_slotCurrent;

    std::atomic<unsigned> m_motor{0};
    int m_setVelocity = 0;
    int m_priority = 0;
    int m_actualVelocity = 0;
    int m_current = 0;
    bool m_resetPosition = false;
    // Read by saveParams in the GUI thread.
    std::atomic<bool> m_brake{false};
    int m_position = 0;
    int m_startPosition = 0;
    // A zero point of 0 is a position like any other, so whether it was taken has its own flag.
    bool m_startTaken = false;
    std::atomic<bool> m_resetOnStart{false};
    std::atomic<float> m_kp{0.9f};
    std::atomic<float> m_ki{0.01f};
    std::atomic<float> m_kd{0.0f};
};

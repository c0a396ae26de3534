#pragma once

#include "nodes/statenode.h"

#include <array>

class ValueSlot;

// The kinematics of the robot's three-wheel omnidirectional drive (main type 18): a set velocity
// (x, y in mm/s, rotation in deg/s) becomes the three motor set speeds in rpm, and the three
// measured motor speeds become the robot's velocity. Pure computation; no robot call.
class Omnidrive : public StateNode
{
    Q_OBJECT

public:
    // Motor rpm per mm/s of wheel speed: gear ratio 16, wheel radius 40 mm.
    static constexpr double K = 3.819718577777444;
    // The wheel's path for one turn of the robot, mm: wheels 125 mm from the centre.
    static constexpr double U = 785.3981749999999;

    struct Velocity
    {
        float x, y, omega;
    };
    struct Wheels
    {
        float v1, v2, v3;
    };

    Omnidrive(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    static Wheels wheelsFor(const Velocity& set);
    static Velocity velocityFor(const Wheels& measured);
    // The measured rotation as the block outputs it: whole turns per second are taken off, so
    // stored programs that rely on it keep working; the sign stays that of the whole part.
    static float wrappedRotation(float omega);

protected:
    void customReset() override;
    void customRead() override;
    int customStep() override;
    void customWrite() override;

private:
    std::array<ValueSlot*, 3> m_setInputs;
    std::array<ValueSlot*, 3> m_wheelOutputs;
    std::array<ValueSlot*, 3> m_measuredInputs;
    std::array<ValueSlot*, 3> m_velocityOutputs;
    Velocity m_set{};
    Wheels m_wheels{};
    Wheels m_measured{};
    Velocity m_velocity{};
};

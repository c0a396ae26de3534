#pragma once

#include "nodes/statenode.h"

#include <QString>

#include <array>
#include <atomic>

class ValueSlot;

// An on-screen remote control (main type 37): each press of a direction button in its dialog adds
// or takes one step forward (x), to the left (y) or counter-clockwise (rotation); the outputs vx,
// vy and omega are the step counts times the speed, in every cycle. A start clears the steps and
// keeps the speed; nothing is saved, so a loaded block starts at speed 20.
//
// Its dialog (a 3 x 5 button pad over a speed slider) works through press() and setSpeed(), laid
// out by buttons().
class ControlPanel : public StateNode
{
    Q_OBJECT

public:
    enum Button {
        North,
        South,
        West,
        East,
        NorthWest,
        NorthEast,
        SouthWest,
        SouthEast,
        Counterclockwise,
        Clockwise,
        Stop
    };
    struct ButtonPlace
    {
        Button button;
        int row;
        int column;
        const char* picture;
    };
    static constexpr int MINSPEED = 1;
    static constexpr int MAXSPEED = 100;

    ControlPanel(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // GUI thread, also while the program runs.
    void press(Button button);
    void setSpeed(int speed) { m_speed.store(speed, std::memory_order_relaxed); }
    int speed() const { return m_speed.load(std::memory_order_relaxed); }
    float xSteps() const { return m_x.load(std::memory_order_relaxed); }
    float ySteps() const { return m_y.load(std::memory_order_relaxed); }
    float rotationSteps() const { return m_rotation.load(std::memory_order_relaxed); }

    // The pad: grid cell and picture of each button (the slider takes row 3 across all columns).
    static const std::array<ButtonPlace, 11>& buttons();

protected:
    void customStart() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotVx;
    ValueSlot* const m_slotVy;
    ValueSlot* const m_slotOmega;
    std::atomic<float> m_x{0.0f};
    std::atomic<float> m_y{0.0f};
    std::atomic<float> m_rotation{0.0f};
    std::atomic<int> m_speed{20};
};

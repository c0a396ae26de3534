/*
 * Turns button presses into three running step counts and writes them, scaled by the speed, to the
 * outputs in each cycle. The GUI thread changes the counts and the speed while the program thread
 * reads them, so they are shared as atomics without a lock. A program start goes through the same
 * path as the stop button.
 */
#include "controlpanel.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

namespace {

// The change one press makes to each count; the speed is not part of it.
struct Step
{
    float x;
    float y;
    float rotation;
};

// Opposite buttons cancel each other, and a diagonal equals its two straight presses: NorthWest
// adds 1 to both x and y, like North followed by West.
Step stepOf(ControlPanel::Button button)
{
    switch (button) {
    case ControlPanel::North:
        return {1, 0, 0};
    case ControlPanel::South:
        return {-1, 0, 0};
    case ControlPanel::West:
        return {0, 1, 0};
    case ControlPanel::East:
        return {0, -1, 0};
    case ControlPanel::NorthWest:
        return {1, 1, 0};
    case ControlPanel::NorthEast:
        return {1, -1, 0};
    case ControlPanel::SouthWest:
        return {-1, 1, 0};
    case ControlPanel::SouthEast:
        return {-1, -1, 0};
    case ControlPanel::Counterclockwise:
        return {0, 0, 1};
    case ControlPanel::Clockwise:
        return {0, 0, -1};
    case ControlPanel::Stop:
        break;
    }
    return {0, 0, 0};
}

} // namespace

// The slot numbers 0, 1 and 2 follow the order of the output() calls in descriptor(), so the two
// must be changed together.
ControlPanel::ControlPanel(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotVx(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      m_slotVy(valueSlot(this, SlotPosition_t::RIGHT, 1)),
      m_slotOmega(valueSlot(this, SlotPosition_t::RIGHT, 2))
{}

NodeDescriptor ControlPanel::descriptor()
{
    static const NodeDescriptor type = BlockType(37, QObject::tr("ControlPanel"))
                                           .subType(QObject::tr("ControlPanel"), QStringLiteral("controlpanel.png"))
                                           .output(QObject::tr("vx"))
                                           .output(QObject::tr("vy"))
                                           .output(QObject::tr("omega"))
                                           .build();
    return type;
}

const std::array<ControlPanel::ButtonPlace, 11>& ControlPanel::buttons()
{
    // The turn buttons take the outer columns 0 and 4 of the middle row, which makes the pad five
    // columns wide; the dialog's slider spans the same five.
    static const std::array<ButtonPlace, 11> pad{{
        {NorthWest, 0, 1, "nw.png"},
        {North, 0, 2, "n.png"},
        {NorthEast, 0, 3, "no.png"},
        {Counterclockwise, 1, 0, "ccl.png"},
        {West, 1, 1, "w.png"},
        {Stop, 1, 2, "controlpanelstop.png"},
        {East, 1, 3, "o.png"},
        {Clockwise, 1, 4, "cl.png"},
        {SouthWest, 2, 1, "sw.png"},
        {South, 2, 2, "s.png"},
        {SouthEast, 2, 3, "so.png"},
    }};
    return pad;
}

// Only the GUI thread adds; a start clears concurrently, so each count changes in one atomic step.
void ControlPanel::press(Button button)
{
    // Stop sets the counts to zero instead of adding a step, so it has to return before stepOf()
    // is used.
    if (button == Stop) {
        m_x.store(0.0f, std::memory_order_relaxed);
        m_y.store(0.0f, std::memory_order_relaxed);
        m_rotation.store(0.0f, std::memory_order_relaxed);
        return;
    }
    const Step s = stepOf(button);
    m_x.fetch_add(s.x, std::memory_order_relaxed);
    m_y.fetch_add(s.y, std::memory_order_relaxed);
    m_rotation.fetch_add(s.rotation, std::memory_order_relaxed);
}

void ControlPanel::customStart()
{
    press(Stop);
}

// The speed at the moment of writing scales all three, so the slider acts in the next cycle.
void ControlPanel::customWrite()
{
    // Read once, so that a slider move during this call cannot scale the outputs differently.
    // After North and NorthEast at speed 20, x is 2 and y is -1, which gives vx 40 and vy -20.
    const float speed = float(this->speed());
    m_slotVx->setValue(xSteps() * speed);
    m_slotVy->setValue(ySteps() * speed);
    m_slotOmega->setValue(rotationSteps() * speed);
}

#pragma once

#include "nodes/statenode.h"
#include "northstarcommand.h"

#include <QMap>
#include <QMutex>
#include <QString>

#include <atomic>

class ValueSlot;

// The robot's pose from the NorthStar indoor localisation sensor, taken against an origin the
// user sets (main type 42), and the room (channel of ceiling spots) the sensor is told to use.
// The outputs are the origin minus the reading, turned by the origin's heading, and the heading
// since the origin in degrees.
//
// Its dialog (spot magnitude bars, room, sequence, spots, "Set origin") works through setRoom(),
// setOrigin() and the reading accessors, refreshed by the update event the block posts to it in
// every cycle.
class NStar : public StateNode
{
    Q_OBJECT

public:
    struct Pose
    {
        double x = 0;
        double y = 0;
        double heading = 0; // radians
    };
    struct Output
    {
        float x;
        float y;
        float phi; // degrees in [-180, 180]
    };

    NStar(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);

    static NodeDescriptor descriptor();

    // GUI thread: every following command carries the room's low 8 bits. Not saved.
    void setRoom(int room);
    int commandRoom() const;
    // GUI thread: the last pose read becomes the origin (takes effect in the next cycle).
    void setOrigin();
    Pose origin() const;

    // The last reading, for the dialog: each a single word written by the program thread.
    unsigned magSpot0() const { return m_mag0.load(std::memory_order_relaxed); }
    unsigned magSpot1() const { return m_mag1.load(std::memory_order_relaxed); }
    int room() const { return m_room.load(std::memory_order_relaxed); }
    unsigned sequenceNo() const { return m_sequence.load(std::memory_order_relaxed); }
    unsigned spots() const { return m_spots.load(std::memory_order_relaxed); }

    static void rotate(const double in[2], double out[2], double angle);
    static Output relativePose(const Pose& reading, const Pose& origin);

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

protected:
    void customStart() override;
    void customRead() override;
    void customWrite() override;

private:
    ValueSlot* const m_slotX;
    ValueSlot* const m_slotY;
    ValueSlot* const m_slotPhi;
    ValueSlot* const m_slotSpots;

    std::atomic<unsigned> m_mag0{100};
    std::atomic<unsigned> m_mag1{100};
    std::atomic<int> m_room{0};
    std::atomic<unsigned> m_sequence{0};
    std::atomic<unsigned> m_spots{0};

    // Guards the pose, the origin and the command: the program thread writes the pose and sends
    // the command, the GUI thread copies the pose into the origin and changes the room.
    mutable QMutex m_mutex;
    Pose m_pose;
    Pose m_origin;
    NorthStarCommand m_command;
};

/*
 * Turns a StateMessage into a framed State message and back. encodeState writes the fields one
 * after another and passes the payload to encodeMessage for the header; decodeState takes the
 * payload alone and reads in the same order. Nothing in the payload names a field, so both
 * functions and StatePayloadSize must change together.
 */
#include "statemessage.h"

#include "bytereader.h"
#include "bytewriter.h"
#include "messageframing.h"

namespace tesproto {

namespace {

// Bits of the single gripper byte; both set gives 3.
enum GripperFlag : std::uint8_t { GripperOpened = 1, GripperClosed = 2 };

// Writes field by field, so the struct's two padding bytes stay off the wire: 18 bytes, not 20.
void writeNorthStar(ByteWriter& w, const NorthStarReadings& n)
{
    w.u32(n.sequenceNo());
    w.i8(static_cast<std::int8_t>(n.roomId()));
    w.u8(static_cast<std::uint8_t>(n.numSpotsVisible()));
    w.i16(static_cast<std::int16_t>(n.posX()));
    w.i16(static_cast<std::int16_t>(n.posY()));
    w.f32(n.posTheta());
    w.u16(static_cast<std::uint16_t>(n.magSpot0()));
    w.u16(static_cast<std::uint16_t>(n.magSpot1()));
}

void readNorthStar(ByteReader& r, NorthStarReadings& n)
{
    n.setSequenceNo(r.u32());
    n.setRoomId(r.i8());
    n.setNumSpotsVisible(r.u8());
    n.setPosX(r.i16());
    n.setPosY(r.i16());
    n.setPosTheta(r.f32());
    n.setMagSpot0(r.u16());
    n.setMagSpot1(r.u16());
}

} // namespace

std::vector<std::uint8_t> encodeState(const StateMessage& s)
{
    std::vector<std::uint8_t> payload;
    // The 169 bytes are 8 for the counters, 36 for motors, 36 for distances, 2 for bumper and
    // inputs, 32 for analog inputs, 12 for odometry, 8 for the encoder, 12 for currents and
    // voltage, 1 for the gripper, 18 for NorthStar and 4 for the line frequency.
    payload.reserve(StatePayloadSize);
    ByteWriter w(payload);
    w.u32(s.sequenceEcho);
    w.u32(s.robotMs);
    for (const MotorState& m : s.motors) {
        w.f32(m.rpm);
        w.i32(m.position);
        w.f32(m.current);
    }
    for (float d : s.distances)
        w.f32(d);
    w.u8(s.bumper ? 1 : 0);
    w.u8(s.digitalInputs);
    for (float a : s.analogInputs)
        w.f32(a);
    w.f32(s.odometryX);
    w.f32(s.odometryY);
    w.f32(s.odometryPhi);
    w.i32(s.encoderVelocity);
    w.i32(s.encoderPosition);
    w.f32(s.current);
    w.f32(s.batteryVoltage);
    w.f32(s.powerOutputCurrent);
    w.u8(static_cast<std::uint8_t>((s.gripperOpened ? GripperOpened : 0) | (s.gripperClosed ? GripperClosed : 0)));
    writeNorthStar(w, s.northStar);
    w.u32(s.serialLineFrequency);
    return encodeMessage(MessageType::State, payload);
}

bool decodeState(const std::uint8_t* payload, std::size_t size, StateMessage& s)
{
    // A wrong size is refused before anything in s is touched.
    if (size != StatePayloadSize)
        return false;
    ByteReader r(payload, size);
    s.sequenceEcho = r.u32();
    s.robotMs = r.u32();
    for (MotorState& m : s.motors) {
        m.rpm = r.f32();
        m.position = r.i32();
        m.current = r.f32();
    }
    for (float& d : s.distances)
        d = r.f32();
    s.bumper = r.flag();
    s.digitalInputs = r.u8();
    for (float& a : s.analogInputs)
        a = r.f32();
    s.odometryX = r.f32();
    s.odometryY = r.f32();
    s.odometryPhi = r.f32();
    s.encoderVelocity = r.i32();
    s.encoderPosition = r.i32();
    s.current = r.f32();
    s.batteryVoltage = r.f32();
    s.powerOutputCurrent = r.f32();
    std::uint8_t gripper = r.bits(GripperOpened | GripperClosed);
    s.gripperOpened = gripper & GripperOpened;
    s.gripperClosed = gripper & GripperClosed;
    readNorthStar(r, s.northStar);
    s.serialLineFrequency = r.u32();
    // The fields were read straight into s, so after a false result here s may be partly
    // overwritten and must not be used.
    return r.ok() && r.atEnd();
}

} // namespace tesproto

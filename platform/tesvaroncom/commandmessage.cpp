/*
 * Converts a command to and from a payload of fixed size and layout. The fields carry no tags, so
 * the encoder and decoder must handle them in the same order and widths; a new field needs a
 * change in both and in CommandPayloadSize. Decoding reads straight through, with bad values
 * marking the reader failed, and gives its verdict at the end.
 */
#include "commandmessage.h"

#include "bytereader.h"
#include "bytewriter.h"
#include "messageframing.h"

namespace tesproto {

namespace {

enum MotorFlag : std::uint8_t { VelocityRequested = 1, Brake = 2, ResetPosition = 4 };
constexpr std::uint8_t AllMotorFlags = VelocityRequested | Brake | ResetPosition;
enum GripperFlag : std::uint8_t { GripperClosed = 1, GripperEnabled = 2 };
// One bit for each relay, from bit 0 up; three relays would give 7.
constexpr std::uint8_t RelayBits = (1u << NumRelays) - 1u;

void writeMotor(ByteWriter& w, const MotorCommand& m)
{
    // A velocity request with a position reset and no brake is sent as 1 | 4 = 5.
    w.u8(static_cast<std::uint8_t>((m.velocityRequested ? VelocityRequested : 0) | (m.brake ? Brake : 0)
                                   | (m.resetPosition ? ResetPosition : 0)));
    w.f32(m.rpm);
    w.f32(m.kp);
    w.f32(m.ki);
    w.f32(m.kd);
}

void readMotor(ByteReader& r, MotorCommand& m)
{
    // A flag byte of 8 lies outside the mask 7 and fails the whole message.
    std::uint8_t flags = r.bits(AllMotorFlags);
    m.velocityRequested = flags & VelocityRequested;
    m.brake = flags & Brake;
    m.resetPosition = flags & ResetPosition;
    m.rpm = r.f32();
    m.kp = r.f32();
    m.ki = r.f32();
    m.kd = r.f32();
}

void writeNorthStar(ByteWriter& w, const NorthStarCommand& c)
{
    w.i8(static_cast<std::int8_t>(c.roomId()));
    w.u8(static_cast<std::uint8_t>(c.setting1()));
    w.u8(static_cast<std::uint8_t>(c.setting2()));
    w.u16(static_cast<std::uint16_t>(c.setting3()));
}

void readNorthStar(ByteReader& r, NorthStarCommand& c)
{
    // Passing through a signed byte keeps the same eight bits whether plain char is signed or not.
    c.setRoomId(static_cast<char>(r.i8()));
    c.setSetting1(r.u8());
    c.setSetting2(r.u8());
    c.setSetting3(r.u16());
}

void writeCamera(ByteWriter& w, const TesvaronCameraParameters& p)
{
    w.i32(p.resolution);
    w.i32(p.flag);
    w.u8(p.brightness);
    w.u8(p.contrast);
    w.u8(p.spare);
}

void readCamera(ByteReader& r, TesvaronCameraParameters& p)
{
    p.resolution = r.i32();
    p.flag = r.i32();
    p.brightness = r.u8();
    p.contrast = r.u8();
    p.spare = r.u8();
    // A read past the end also yields 0 and passes this test, but the reader is already marked
    // failed by then.
    if ((p.resolution != 0 && p.resolution != 1) || (p.flag != 0 && p.flag != 1))
        r.fail();
}

} // namespace

std::vector<std::uint8_t> encodeCommand(const CommandMessage& c)
{
    std::vector<std::uint8_t> payload;
    payload.reserve(CommandPayloadSize);
    ByteWriter w(payload);
    w.u32(c.sequence);
    for (const MotorCommand& m : c.motors)
        writeMotor(w, m);
    w.u8(c.digitalOutputs);
    w.u8(c.relays);
    w.f32(c.powerOutput);
    w.u8(static_cast<std::uint8_t>((c.gripperClosed ? GripperClosed : 0) | (c.gripperEnabled ? GripperEnabled : 0)));
    w.u8(c.setOdometry ? 1 : 0);
    w.f32(c.odometryX);
    w.f32(c.odometryY);
    w.f32(c.odometryPhi);
    w.u8(c.resetEncoderPosition ? 1 : 0);
    writeNorthStar(w, c.northStar);
    w.u8(c.imageRequest ? 1 : 0);
    writeCamera(w, c.camera);
    w.u8(c.shutdown ? 1 : 0);
    return encodeMessage(MessageType::Command, payload);
}

bool decodeCommand(const std::uint8_t* payload, std::size_t size, CommandMessage& c)
{
    // Nothing is written to c on a wrong size. A failure further down leaves c partly overwritten,
    // so its contents count only when the result is true.
    if (size != CommandPayloadSize)
        return false;
    ByteReader r(payload, size);
    c.sequence = r.u32();
    for (MotorCommand& m : c.motors)
        readMotor(r, m);
    c.digitalOutputs = r.u8();
    c.relays = r.bits(RelayBits);
    c.powerOutput = r.f32();
    std::uint8_t gripper = r.bits(GripperClosed | GripperEnabled);
    c.gripperClosed = gripper & GripperClosed;
    c.gripperEnabled = gripper & GripperEnabled;
    c.setOdometry = r.flag();
    c.odometryX = r.f32();
    c.odometryY = r.f32();
    c.odometryPhi = r.f32();
    c.resetEncoderPosition = r.flag();
    readNorthStar(r, c.northStar);
    c.imageRequest = r.flag();
    readCamera(r, c.camera);
    c.shutdown = r.flag();
    // The atEnd test also catches a CommandPayloadSize larger than the fields read above; one too
    // small fails in the reads themselves.
    return r.ok() && r.atEnd();
}

} // namespace tesproto

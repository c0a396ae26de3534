/*
 * Checks the wire formats from both ends: messages are encoded, cut or damaged, and then passed to
 * the assemblers and decoders. Good input must come back with the same values however the bytes
 * are split. Bad input must be refused, for headers as soon as the header is there. The command
 * link uses a message header and payload; the image stream starts with an opener carrying a token,
 * followed by frames, each with its own header.
 */
#include "bytewriter.h"
#include "commandmessage.h"
#include "frameassembler.h"
#include "handshakemessages.h"
#include "messageframing.h"
#include "statemessage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace tesproto;

namespace {

struct Received
{
    MessageType type;
    std::vector<std::uint8_t> payload;
};

// Feeds `bytes` in pieces of `chunk` bytes and collects the messages.
bool feedInChunks(MessageAssembler& assembler, const std::vector<std::uint8_t>& bytes, std::size_t chunk,
                  std::vector<Received>& out)
{
    auto handler = [&](MessageType type, const std::uint8_t* p, std::size_t n) {
        // The payload is copied, so the collected messages do not depend on how long the assembler
        // keeps its buffer.
        out.push_back({type, std::vector<std::uint8_t>(p, p + n)});
        return true;
    };
    // The last piece may be shorter: 12 bytes in pieces of 5 go in as 5, 5 and 2. The first
    // refusal ends the feeding.
    for (std::size_t at = 0; at < bytes.size(); at += chunk)
        if (!assembler.feed(bytes.data() + at, std::min(chunk, bytes.size() - at), handler))
            return false;
    return true;
}

// Fills fields across the whole message with values unlike the defaults or their neighbours, so
// that a field left out or swapped shows up when the decoded command is compared. The sequence
// lies just below the 32-bit limit, and relays 2 sets only the bit of R1.
CommandMessage sampleCommand()
{
    CommandMessage c;
    c.sequence = 0xfffffffe;
    c.motors[1] = {true, false, true, -123.5f, 0.5f, 0.02f, 0.001f};
    c.motors[2].brake = true;
    c.digitalOutputs = 0xa5;
    c.relays = 2;
    c.powerOutput = -42.0f;
    c.gripperEnabled = true;
    c.setOdometry = true;
    c.odometryX = 1.5f;
    c.odometryPhi = -90.0f;
    c.northStar.setRoomId(7);
    c.imageRequest = true;
    c.camera.resolution = 1;
    c.camera.flag = 0;
    c.camera.brightness = 200;
    c.shutdown = true;
    return c;
}

} // namespace

TEST(ProtocolTest, CommandSurvivesTheWireAndAnyCutting)
{
    CommandMessage sent = sampleCommand();
    std::vector<std::uint8_t> bytes = encodeCommand(sent);
    ASSERT_EQ(bytes.size(), MessageHeaderSize + CommandPayloadSize);
    // Single bytes split every number in the message, 5 bytes make cuts at odd places in header
    // and payload, and the last size delivers everything at once.
    for (std::size_t chunk : {std::size_t(1), std::size_t(5), bytes.size()}) {
        MessageAssembler assembler;
        std::vector<Received> got;
        ASSERT_TRUE(feedInChunks(assembler, bytes, chunk, got));
        ASSERT_EQ(got.size(), 1u);
        CommandMessage decoded;
        ASSERT_TRUE(decodeCommand(got[0].payload.data(), got[0].payload.size(), decoded));
        EXPECT_EQ(decoded, sent) << "chunk " << chunk;
    }
}

TEST(ProtocolTest, StateSurvivesTheWire)
{
    // Chosen to catch lost signs and widths: -2000000 does not fit 16 bits, 0x81 sets the first
    // and last input bits, and 65535 must stay positive. Index 8 of the distances and 7 of the
    // analog inputs are the last elements.
    StateMessage s;
    s.sequenceEcho = 99;
    s.motors[0] = {1500.0f, -2000000, 0.7f};
    s.distances[8] = 2.5f;
    s.digitalInputs = 0x81;
    s.analogInputs[7] = 3.3f;
    s.encoderPosition = -5;
    s.gripperClosed = true;
    s.northStar.setRoomId(-3);
    s.northStar.setPosX(-120);
    s.northStar.setMagSpot1(65535);
    std::vector<std::uint8_t> bytes = encodeState(s);
    StateMessage d;
    ASSERT_TRUE(decodeState(bytes.data() + MessageHeaderSize, bytes.size() - MessageHeaderSize, d));
    EXPECT_EQ(d.sequenceEcho, 99u);
    EXPECT_EQ(d.motors[0].position, -2000000);
    EXPECT_FLOAT_EQ(d.distances[8], 2.5f);
    EXPECT_EQ(d.digitalInputs, 0x81);
    EXPECT_TRUE(d.gripperClosed);
    EXPECT_FALSE(d.gripperOpened);
    EXPECT_EQ(d.northStar.roomId(), -3);
    EXPECT_EQ(d.northStar.posX(), -120);
    EXPECT_EQ(d.northStar.magSpot1(), 65535u);
}

TEST(ProtocolTest, CommandDecoderRefusesValuesOutOfRange)
{
    const std::vector<std::uint8_t> good = encodeCommand(sampleCommand());
    struct Case
    {
        const char* what;
        // Offsets follow the encoded layout, with motor flags at byte 4 and a float rpm right
        // behind, so they must be moved along when a field is added or resized.
        std::size_t offset; // into the payload
        std::vector<std::uint8_t> bytes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<std::uint8_t> nanBytes(4);
    std::memcpy(nanBytes.data(), &nan, 4);
    const Case cases[] = {
        {"unknown motor flag", 4, {0x08}},         {"rpm not a number", 5, nanBytes},
        {"relay bit beyond R1", 56, {0x04}},       {"boolean byte 2", 62, {2}},
        {"camera resolution 2", 82, {2, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> payload(good.begin() + MessageHeaderSize, good.end());
        std::copy(c.bytes.begin(), c.bytes.end(), payload.begin() + c.offset);
        CommandMessage decoded;
        EXPECT_FALSE(decodeCommand(payload.data(), payload.size(), decoded)) << c.what;
    }
    // The counter-check: the same payload without a patch decodes, so the refusals above come from
    // the patched bytes alone.
    std::vector<std::uint8_t> payload(good.begin() + MessageHeaderSize, good.end());
    CommandMessage decoded;
    EXPECT_TRUE(decodeCommand(payload.data(), payload.size(), decoded));
    EXPECT_FALSE(decodeCommand(payload.data(), payload.size() - 1, decoded)) << "short payload";
}

TEST(ProtocolTest, AssemblerRefusesBadHeadersBeforeBufferingPayload)
{
    // Builds a bare 12-byte header: 4 bytes of magic, two 16-bit words and a 32-bit length.
    auto header = [](const char* magic, std::uint16_t type, std::uint16_t reserved, std::uint32_t length) {
        std::vector<std::uint8_t> h;
        ByteWriter w(h);
        w.bytes(magic, 4);
        w.u16(type);
        w.u16(reserved);
        w.u32(length);
        return h;
    };
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Each header breaks one rule. Type 6 has one fixed size, while type 4 may vary up to the cap.
    // The last length guards against wrap-round: 0xffffffff plus the 12 header bytes would be 11
    // in 32-bit arithmetic and look small.
    const Case cases[] = {
        {"bad magic", header("XSV1", 6, 0, StatePayloadSize)},
        {"unknown type", header("TSV1", 99, 0, 0)},
        {"reserved word set", header("TSV1", 7, 1, 0)},
        {"state of the wrong size", header("TSV1", 6, 0, StatePayloadSize + 1)},
        {"info beyond its cap", header("TSV1", 4, 0, MaxPayloadSize + 1)},
        {"length near 4 GiB", header("TSV1", 4, 0, 0xffffffffu)},
    };
    for (const Case& c : cases) {
        MessageAssembler assembler;
        std::vector<Received> got;
        // No payload follows the header, so the refusal has to come from the header itself.
        EXPECT_FALSE(feedInChunks(assembler, c.bytes, c.bytes.size(), got)) << c.what;
        EXPECT_TRUE(got.empty()) << c.what;
        EXPECT_TRUE(assembler.failed()) << c.what;
    }
}

TEST(ProtocolTest, InfoTextLengthMustMatchThePayload)
{
    std::vector<std::uint8_t> bytes = encodeInfo({true, "iod:1\n-\ncam"});
    std::vector<std::uint8_t> payload(bytes.begin() + MessageHeaderSize, bytes.end());
    InfoMessage info;
    ASSERT_TRUE(decodeInfo(payload.data(), payload.size(), info));
    EXPECT_TRUE(info.passiveMode);
    EXPECT_EQ(info.text, "iod:1\n-\ncam");
    // Byte 0 holds the passive flag and byte 1 the low byte of the text length; the text has 11
    // characters, so the length now says 12.
    payload[1] += 1; // claims one byte more than there is
    EXPECT_FALSE(decodeInfo(payload.data(), payload.size(), info));
    // A text over the limit is cut when encoded: the 10 extra characters are dropped and the
    // message has exactly the largest size allowed.
    EXPECT_EQ(encodeInfo({false, std::string(MaxInfoTextSize + 10, 'x')}).size(), MessageHeaderSize + MaxPayloadSize);
}

namespace {

// The header states `count` while the body is capped at 2000000 bytes, so a huge claim costs no
// memory. Body byte i holds i modulo 256, which lets a test spot shifted data.
std::vector<std::uint8_t> frameBytes(std::uint16_t type, std::uint16_t w, std::uint16_t h, std::uint32_t count)
{
    FrameHeader header;
    header.frameNumber = 1;
    header.type = type;
    header.width = w;
    header.height = h;
    header.timestamp = 1234;
    header.byteCount = count;
    std::vector<std::uint8_t> out;
    appendFrameHeader(out, header);
    for (std::uint32_t i = 0; i < std::min<std::uint32_t>(count, 2000000); ++i)
        out.push_back(static_cast<std::uint8_t>(i));
    return out;
}

} // namespace

TEST(ProtocolTest, FramesAreRebuiltFromAnyCutting)
{
    std::vector<std::uint8_t> stream = encodeStreamOpener(77);
    std::vector<std::uint8_t> raw = frameBytes(2, 320, 240, 320 * 240 * 3);
    std::vector<std::uint8_t> jpeg = frameBytes(0, 640, 480, 5000);
    stream.insert(stream.end(), raw.begin(), raw.end());
    stream.insert(stream.end(), jpeg.begin(), jpeg.end());
    // With the whole stream as one piece, a single feed has to deliver both frames; with 1000
    // bytes the raw body of 230400 is gathered over many.
    for (std::size_t chunk : {std::size_t(1000), std::size_t(65536), stream.size()}) {
        FrameAssembler assembler(77);
        std::vector<FrameHeader> headers;
        std::vector<std::vector<std::uint8_t>> bodies;
        auto handler = [&](const FrameHeader& h, std::vector<std::uint8_t>& body) {
            headers.push_back(h);
            bodies.push_back(body);
        };
        for (std::size_t at = 0; at < stream.size(); at += chunk)
            ASSERT_TRUE(assembler.feed(stream.data() + at, std::min(chunk, stream.size() - at), handler));
        ASSERT_EQ(headers.size(), 2u);
        EXPECT_EQ(headers[0].type, 2);
        EXPECT_EQ(bodies[0].size(), 320u * 240u * 3u);
        // 1000 modulo 256 is 232; a body that began too early or late would show another value
        // here.
        EXPECT_EQ(bodies[0][1000], static_cast<std::uint8_t>(1000));
        EXPECT_EQ(headers[1].width, 640);
        EXPECT_EQ(headers[1].timestamp, 1234u);
        EXPECT_EQ(bodies[1].size(), 5000u);
    }
}

TEST(ProtocolTest, FramesOfUnsupportedSizesOrCountsAreRefused)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> frame;
    };
    // Type 2 is raw with 3 bytes per pixel, so its count must match exactly: 320 x 240 needs
    // 230400, and 640 x 480 needs 921600, not 1000. Type 0 is JPEG, whose count may vary from 1
    // byte to the cap.
    const Case cases[] = {
        {"800 x 600", frameBytes(0, 800, 600, 1000)},
        {"raw one byte short", frameBytes(2, 320, 240, 320 * 240 * 3 - 1)},
        {"raw of a JPEG size claim", frameBytes(2, 640, 480, 1000)},
        {"empty JPEG", frameBytes(0, 320, 240, 0)},
        {"JPEG over 1 MiB", frameBytes(0, 640, 480, MaxJpegFrameBytes + 1)},
        {"type 1", frameBytes(1, 320, 240, 100)},
        {"zero size", frameBytes(0, 0, 0, 100)},
    };
    for (const Case& c : cases) {
        FrameAssembler assembler(5);
        std::vector<std::uint8_t> stream = encodeStreamOpener(5);
        // Only the frame's header is fed, so it must be refused before a byte of its body arrives.
        stream.insert(stream.end(), c.frame.begin(), c.frame.begin() + FrameHeaderSize);
        int frames = 0;
        EXPECT_FALSE(assembler.feed(stream.data(), stream.size(), [&](const FrameHeader&, std::vector<std::uint8_t>&) {
            ++frames;
        })) << c.what;
        // The opener was accepted, which pins the refusal on the frame.
        EXPECT_TRUE(assembler.opened()) << c.what;
        EXPECT_EQ(frames, 0) << c.what;
    }
}

TEST(ProtocolTest, StreamWithAnotherTokenIsNotOpened)
{
    FrameAssembler assembler(5);
    std::vector<std::uint8_t> opener = encodeStreamOpener(6);
    EXPECT_FALSE(assembler.feed(opener.data(), opener.size(), [](const FrameHeader&, std::vector<std::uint8_t>&) {}));
    EXPECT_FALSE(assembler.opened());
}

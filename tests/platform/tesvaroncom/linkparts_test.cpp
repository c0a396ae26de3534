// The library's parts that need no robot: names, addresses, the command buffer, the frame
// store and the records.
#include "channelname.h"
#include "commandbuffer.h"
#include "framestore.h"
#include "hostaddress.h"
#include "netsocket.h"
#include "northstarcommand.h"
#include "northstarreadings.h"
#include "tesvaroncom.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace tesvaron;

// A name counts only as the exact prefix followed by a plain decimal index below `count`;
// everything else gives -1. With 8 outputs DO7 is the last, and with 2 relays R1 is. The 20-digit
// index exceeds 64 bits, so an overflowing number must be refused and not wrap round into the
// range.
TEST(LinkPartsTest, ChannelNamesAreReadStrictly)
{
    struct Case
    {
        const char* name;
        const char* prefix;
        int count;
        int expected;
    };
    const Case cases[] = {
        {"DO0", "DO", 8, 0},    {"DO7", "DO", 8, 7},
        {"DO8", "DO", 8, -1},   {"DO9", "DO", 8, -1},
        {"DO", "DO", 8, -1},    {"DO01", "DO", 8, -1},
        {"DO-1", "DO", 8, -1},  {"DO1x", "DO", 8, -1},
        {"do1", "DO", 8, -1},   {" DO1", "DO", 8, -1},
        {nullptr, "DO", 8, -1}, {"R1", "R", 2, 1},
        {"R2", "R", 2, -1},     {"DI99999999999999999999", "DI", 8, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseChannelName(c.name, c.prefix, c.count), c.expected) << (c.name ? c.name : "null");
}

// The 9180 handed in is the default and shows up only where the text names no port. Brackets
// separate an IPv6 host from its port; without them, the colons of "::1" all belong to the host. A
// colon promises a port from 1 to 65535, so an empty, zero, too large or partly numeric one
// refuses the whole text.
TEST(LinkPartsTest, HostMayCarryAPort)
{
    struct Case
    {
        const char* text;
        bool valid;
        const char* host;
        std::uint16_t port;
    };
    const Case cases[] = {
        {"robot", true, "robot", 9180},
        {"127.0.0.1:4000", true, "127.0.0.1", 4000},
        {"[::1]:4000", true, "::1", 4000},
        {"::1", true, "::1", 9180},
        {"", false, "", 0},
        {nullptr, false, "", 0},
        {"robot:", false, "", 0},
        {"robot:0", false, "", 0},
        {"robot:65536", false, "", 0},
        {"robot:12ab", false, "", 0},
        {":4000", false, "", 0},
    };
    for (const Case& c : cases) {
        HostAddress address;
        bool valid = parseHostAddress(c.text, 9180, address);
        EXPECT_EQ(valid, c.valid) << (c.text ? c.text : "null");
        // Host and port are compared only when parsing succeeded as expected; a wrong verdict has
        // already been reported above.
        if (valid && c.valid) {
            EXPECT_EQ(address.host, c.host);
            EXPECT_EQ(address.port, c.port);
        }
    }
}

// take() hands over the collected command and clears the one-time requests: velocity, brake,
// position reset and odometry. Outputs, relays, gains and the image request are states, which each
// later message repeats until they are set anew.
TEST(LinkPartsTest, RequestsGoOutOnceAndLatchedValuesStay)
{
    CommandBuffer buffer;
    buffer.addVelocity(0, 100.0f, 1.0f);
    buffer.setBrake(1, true);
    buffer.resetPosition(2, true);
    buffer.setOdometry(1.0f, 2.0f, 3.0f);
    buffer.setDigitalOutput(3, true);
    buffer.setRelay(1, true);
    buffer.setKp(2, 0.5f);
    buffer.setImageRequest(true);
    tesproto::CommandMessage first = buffer.take(1);
    EXPECT_TRUE(first.motors[0].velocityRequested);
    EXPECT_TRUE(first.motors[1].brake);
    EXPECT_TRUE(first.motors[2].resetPosition);
    EXPECT_TRUE(first.setOdometry);
    tesproto::CommandMessage second = buffer.take(2);
    EXPECT_EQ(second.sequence, 2u);
    EXPECT_FALSE(second.motors[0].velocityRequested);
    EXPECT_EQ(second.motors[0].rpm, 0.0f);
    EXPECT_FALSE(second.motors[1].brake);
    EXPECT_FALSE(second.motors[2].resetPosition);
    EXPECT_FALSE(second.setOdometry);
    // Channel n is bit n: output 3 gives 1 << 3 = 0x08, relay 1 gives 1 << 1 = 0x02.
    EXPECT_EQ(second.digitalOutputs, 0x08);
    EXPECT_EQ(second.relays, 0x02);
    EXPECT_EQ(second.motors[2].kp, 0.5f);
    EXPECT_TRUE(second.imageRequest);
}

// Motor 0 gets 100 and 50 at the same priority, which add to 150. On motor 1 the -30 at priority 2
// replaces the earlier 100, and the later 500 at priority 0.5 is ignored, so the result does not
// depend on the strongest request coming last. Motor 2 was never asked and carries no request.
TEST(LinkPartsTest, HighestPriorityWinsAndEqualPrioritiesAdd)
{
    CommandBuffer buffer;
    buffer.addVelocity(0, 100.0f, 1.0f);
    buffer.addVelocity(0, 50.0f, 1.0f);
    buffer.addVelocity(1, 100.0f, 1.0f);
    buffer.addVelocity(1, -30.0f, 2.0f);
    buffer.addVelocity(1, 500.0f, 0.5f);
    tesproto::CommandMessage c = buffer.take(1);
    EXPECT_EQ(c.motors[0].rpm, 150.0f);
    EXPECT_EQ(c.motors[1].rpm, -30.0f);
    EXPECT_FALSE(c.motors[2].velocityRequested);
}

// The reader holds a plain pointer into the store between lock() and unlock(), so publish() must
// leave that frame's bytes alone while it is held. Both outcomes of lock() matter: null means no
// new frame, or one still handed out.
TEST(LinkPartsTest, LockedFrameStaysIntactWhileNewerOnesArrive)
{
    FrameStore store;
    EXPECT_EQ(store.lock(), nullptr);
    tesproto::FrameHeader header;
    header.width = 320;
    header.height = 240;
    header.timestamp = 1;
    std::vector<std::uint8_t> body(10, 1);
    store.publish(header, body);
    const TesvaronImage* image = store.lock();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(store.lock(), nullptr) << "one frame handed out at a time";
    // Two frames arrive during the lock, because the second must replace the waiting one and not
    // the locked one. Their bodies are longer, 20 bytes against 10, so a reused buffer would show
    // in the size as well as in the bytes.
    for (std::uint8_t fill : {2, 3}) {
        header.timestamp = fill;
        std::vector<std::uint8_t> next(20, fill);
        store.publish(header, next);
    }
    EXPECT_EQ(image->timestamp, 1u);
    EXPECT_EQ(image->dataSize, 10u);
    EXPECT_EQ(image->data[9], 1);
    store.unlock();
    image = store.lock();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->timestamp, 3u) << "the newest frame; the one nobody took is gone";
    EXPECT_EQ(image->data[19], 3);
    store.unlock();
    EXPECT_EQ(store.lock(), nullptr) << "a frame is handed out once";
}

TEST(LinkPartsTest, NorthStarRecordsKeepTheirLayoutAndSigns)
{
    NorthStarCommand command;
    EXPECT_EQ(command.roomId(), -1) << "room 255, all bits set";
    EXPECT_EQ(command.setting3(), 10u);
    // 263 is 256 + 7, so the cast to 8 bits leaves 7.
    command.setRoomId(static_cast<char>(263)); // the low 8 bits: 7
    EXPECT_EQ(command.roomId(), 7);
    NorthStarReadings readings;
    EXPECT_EQ(readings.sequenceNo(), 0u);
    // The values sit at the edges of their types: -128 is the lowest signed 8-bit number and 65535
    // the highest unsigned 16-bit one, which would read as -1 if it were treated as signed.
    readings.setPosY(-40);
    readings.setRoomId(-128);
    readings.setMagSpot0(65535);
    EXPECT_EQ(readings.posY(), -40);
    EXPECT_EQ(readings.roomId(), -128);
    EXPECT_EQ(readings.magSpot0(), 65535u);
}

TEST(LinkPartsTest, UnconnectedLibraryAnswersSafely)
{
    TesvaronCom com;
    EXPECT_EQ(com.state(), 0);
    EXPECT_FALSE(com.isConnected());
    EXPECT_FALSE(com.update());
    EXPECT_EQ(com.lockImage(), nullptr);
    EXPECT_EQ(com.tesvaronInfo().message(), "not available");
    EXPECT_EQ(com.numDistanceSensors(), 9u);
    EXPECT_EQ(com.numDigitalInput(), 8u);
    EXPECT_EQ(com.numDigitalOutput(), 8u);
    EXPECT_EQ(com.numADC(), 8u);
    EXPECT_EQ(com.timeout(), 2000u);
    EXPECT_EQ(com.imagePort(), 8080u);
    // Indices from project files reach the library unchecked: none may read or write past its data.
    EXPECT_EQ(com.distance(0), 0.0f);
    EXPECT_EQ(com.distance(10), 0.0f);
    EXPECT_EQ(com.analogInput(8), 0.0f);
    EXPECT_EQ(com.actualVelocity(3), 0.0f);
    // The largest 32-bit index is what -1 becomes as an unsigned number.
    EXPECT_EQ(com.position(0xffffffffu), 0);
    // Starts as true so that the false below can only have been written by the call.
    bool valid = true;
    EXPECT_EQ(com.motorCurrent(6, &valid), 0.0f);
    EXPECT_FALSE(valid);
    EXPECT_FALSE(com.digitalInput("DI8"));
    EXPECT_FALSE(com.digitalInput(nullptr));
    com.addVelocity(7, 100.0f, 1.0f);
    com.setBrake(3, true);
    com.setDigitalOutput("DO9", true);
    com.setDigitalOutput(nullptr, true);
    TesvaronCameraParameters defaults = com.cameraParameters();
    EXPECT_EQ(defaults, TesvaronCameraParameters());
    // The two fields are treated differently: resolution 2 is dropped in favour of the current 0,
    // while flag 5 is taken and reads back as 1.
    TesvaronCameraParameters odd;
    odd.resolution = 2;
    odd.flag = 5;
    com.setCameraParameters(odd);
    EXPECT_EQ(com.cameraParameters().resolution, 0) << "an unknown resolution keeps the current one";
    EXPECT_EQ(com.cameraParameters().flag, 1);
}

// A peer that does not read stalls a send; it gives up after its time-out, or at once when the
// link is being closed, so that closing never waits on the robot. In each case the other way out
// comes only after minutes, which only a send that missed its own way out waits for.
TEST(LinkPartsTest, StalledSendEndsAtItsTimeOutOrWhenAbandoned)
{
    using namespace std::chrono_literals;
    constexpr std::chrono::milliseconds MINUTES = 3min;
    const std::vector<std::uint8_t> bytes(8 << 20); // more than any socket buffer holds
    struct Case
    {
        const char* name;
        std::chrono::milliseconds timeout;
        bool abandon;
    };
    for (const Case& c : {Case{"time-out", 100ms, false}, Case{"abandoned", MINUTES, true}}) {
        SCOPED_TRACE(c.name);
        int pair[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        WakeEvent abandon;
        std::mutex lock;
        std::condition_variable changed;
        bool ended = false;
        // The closer supplies the other way out. For the abandoned send it signals as soon as the
        // peer has data; for the timed one it waits until the send has ended, at most three
        // minutes, so that a send which ignores its time-out is still released and the test fails
        // and does not hang.
        std::thread closer([&] {
            if (c.abandon) {
                // Abandoned once the send has begun: the first bytes are readable at the peer.
                pollfd peer{pair[1], POLLIN, 0};
                (void)::poll(&peer, 1, 10000);
            } else {
                std::unique_lock hold(lock);
                changed.wait_for(hold, MINUTES, [&] { return ended; });
            }
            abandon.signal();
        });
        const auto start = std::chrono::steady_clock::now();
        // Expectations, not assertions, from here on: an early return would destroy the thread
        // while it is still joinable, which terminates the program.
        EXPECT_FALSE(sendAll(pair[0], bytes.data(), bytes.size(), int(c.timeout.count()), abandon));
        // The limit is 90 seconds. A send that ended by its own way out stays far below it, one
        // that waited for the other way out takes about 180.
        EXPECT_LT(std::chrono::steady_clock::now() - start, MINUTES / 2);
        {
            // Set under the mutex, so the closer cannot test the flag, miss the change and then
            // sleep through the notification.
            const std::lock_guard hold(lock);
            ended = true;
        }
        changed.notify_all();
        // Joined before the sockets are closed, since the closer may still be polling pair[1].
        closer.join();
        ::close(pair[0]);
        ::close(pair[1]);
    }
}

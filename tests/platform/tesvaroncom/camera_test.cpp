// Camera frames from the simulated robot, in both formats and both sizes.
#include "linkfixture.h"

#include "jpegdecoder.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

class CameraTest : public LinkFixture
{
protected:
    // Waits for a frame; copies it out and unlocks it.
    bool nextFrame(TesvaronImage& header, std::vector<std::uint8_t>& bytes)
    {
        return waitUntil([&] {
            const TesvaronImage* image = _com->lockImage();
            if (!image)
                return false;
            header = *image;
            bytes.assign(image->data, image->data + image->dataSize);
            header.data = nullptr;
            _com->unlockImage();
            return true;
        });
    }
};

TEST_F(CameraTest, FramesArriveInBothFormatsAndSizesAndDecode)
{
    simOk("scene bars"); // eight colour bars: white, yellow, cyan, green, magenta, red, blue, black
    connect();
    _com->setImageRequest(true);
    struct Case
    {
        int resolution;
        int flag;
        int width;
        int height;
    };
    for (const Case& c : {Case{0, 1, 320, 240}, Case{1, 1, 640, 480}, Case{0, 0, 320, 240}, Case{1, 0, 640, 480}}) {
        TesvaronCameraParameters parameters;
        parameters.resolution = c.resolution;
        parameters.flag = c.flag;
        _com->setCameraParameters(parameters);
        TesvaronImage frame;
        std::vector<std::uint8_t> bytes;
        // Frames already under way may still have the former settings.
        ASSERT_TRUE(waitUntil([&] {
            return nextFrame(frame, bytes) && frame.width == c.width && frame.type == (c.flag ? 0 : 2);
        })) << "resolution "
            << c.resolution << " flag " << c.flag;
        EXPECT_EQ(frame.height, c.height);
        std::vector<std::uint8_t> rgb = bytes;
        if (c.flag) {
            tesjpeg::JpegDecoder decoder;
            int w = 0, h = 0;
            ASSERT_TRUE(decoder.decode(bytes.data(), bytes.size(), rgb, &w, &h));
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
        } else {
            EXPECT_EQ(frame.dataSize, std::uint32_t(c.width * c.height * 3));
        }
        // The middle of the sixth bar is red.
        std::size_t at = (std::size_t(c.height / 2) * c.width + c.width * 11 / 16) * 3;
        EXPECT_NEAR(rgb[at], 255, 12);
        EXPECT_NEAR(rgb[at + 1], 0, 12);
        EXPECT_NEAR(rgb[at + 2], 0, 12);
    }
}

TEST_F(CameraTest, FramesComeOnlyWhileRequested)
{
    connect();
    std::this_thread::sleep_for(150ms);
    EXPECT_EQ(sim("get status").at(3), 0.0) << "no frames before the request";
    EXPECT_EQ(_com->lockImage(), nullptr);
    _com->setImageRequest(true);
    TesvaronImage frame;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(nextFrame(frame, bytes));
    _com->setImageRequest(false);
    ASSERT_TRUE(_com->update()); // answered: the robot has the request's end
    double sent = sim("get status").at(3);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(sim("get status").at(3), sent) << "no frames after the request ended";
}

// Only the robot may send frames: a connection from any other address is closed at once and
// leaves the robot's stream alone.
TEST_F(CameraTest, ConnectionFromAnotherAddressIsClosedAtOnce)
{
    const std::uint16_t imagePort = unusedPort();
    _com->setImagePort(imagePort);
    connect();
    _com->setImageRequest(true);
    TesvaronImage frame;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(nextFrame(frame, bytes));

    int stranger = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7f000002); // 127.0.0.2: loopback, but not the robot's address
    ASSERT_EQ(::bind(stranger, reinterpret_cast<sockaddr*>(&from), sizeof from), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(imagePort);
    ASSERT_EQ(::connect(stranger, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
    pollfd fd{stranger, POLLIN, 0};
    ASSERT_EQ(::poll(&fd, 1, 1000), 1) << "the stranger is not left waiting";
    char byte;
    EXPECT_LE(::recv(stranger, &byte, 1, 0), 0) << "closed, nothing sent";
    ::close(stranger);

    double before = sim("get status").at(3);
    ASSERT_TRUE(waitUntil([&] { return sim("get status").at(3) > before + 2; }));
    EXPECT_TRUE(nextFrame(frame, bytes)) << "the robot's frames still arrive";
    EXPECT_EQ(sim("get status").at(1), 1.0);
}

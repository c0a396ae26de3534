// The simulated camera: what it renders and the frames it makes.
#include "camerarenderer.h"
#include "frameproducer.h"
#include "jpegdecoder.h"

#include <gtest/gtest.h>

using namespace tessim;

namespace {

Rgb pixel(const std::vector<std::uint8_t>& rgb, int width, int u, int v)
{
    std::size_t at = (static_cast<std::size_t>(v) * width + u) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

} // namespace

TEST(SimCameraTest, LineAndDiscsAppearWhereThePoseSaysBothSizes)
{
    FloorScene scene;
    scene.setLine(true, 0.0, 30.0);
    scene.addDisc({600.0, 100.0, 40.0, {220, 30, 30}});
    CameraRenderer renderer;
    for (int width : {320, 640}) {
        int height = width * 3 / 4;
        double s = CameraRenderer::millimetresPerPixel(width);
        std::vector<std::uint8_t> rgb;
        renderer.render(scene, {0, 0, 0}, width, height, rgb);
        ASSERT_EQ(rgb.size(), std::size_t(width * height * 3));
        // Driving along the line: it runs down the middle column.
        EXPECT_EQ(pixel(rgb, width, width / 2, height / 2), FloorScene::LineColour);
        EXPECT_EQ(pixel(rgb, width, width / 2 - int(40 / s), height / 2), FloorScene::FloorColour);
        // The disc 600 mm ahead and 100 mm to the left.
        int u = int(width / 2.0 - 100 / s);
        int v = int(height - 1 - (600 - CameraRenderer::NearMm) / s);
        EXPECT_EQ(pixel(rgb, width, u, v), (Rgb{220, 30, 30}));
        // Turned by 90 degrees the line crosses the picture instead.
        renderer.render(scene, {0, -400, 90}, width, height, rgb);
        EXPECT_EQ(pixel(rgb, width, width / 2, int(height - 1 - (400 - CameraRenderer::NearMm) / s)),
                  FloorScene::LineColour);
        EXPECT_EQ(pixel(rgb, width, width / 2, height - 1), FloorScene::FloorColour);
    }
}

TEST(SimCameraTest, FramesInBothFormatsCarryTheirSizeAndDecode)
{
    FloorScene scene = FloorScene::standard();
    FrameProducer producer;
    tesjpeg::JpegDecoder decoder;
    for (int resolution : {0, 1}) {
        for (int flag : {0, 1}) {
            TesvaronCameraParameters camera;
            camera.resolution = resolution;
            camera.flag = flag;
            std::vector<std::uint8_t> bytes;
            ASSERT_TRUE(producer.produce(scene, {0, 0, 0}, camera, 1234, bytes));
            tesproto::FrameHeader header;
            ASSERT_TRUE(tesproto::decodeFrameHeader(bytes.data(), tesproto::FrameHeaderSize, header));
            int width = resolution ? 640 : 320;
            EXPECT_EQ(header.width, width);
            EXPECT_EQ(header.timestamp, 1234u);
            EXPECT_EQ(header.byteCount, bytes.size() - tesproto::FrameHeaderSize);
            if (flag) {
                int w = 0, h = 0;
                std::vector<std::uint8_t> rgb;
                EXPECT_TRUE(decoder.decode(bytes.data() + tesproto::FrameHeaderSize, header.byteCount, rgb, &w, &h));
                EXPECT_EQ(w, width);
                EXPECT_EQ(h, width * 3 / 4);
            } else {
                EXPECT_EQ(header.type, 2);
                EXPECT_EQ(header.byteCount, std::uint32_t(width * width * 3 / 4 * 3));
            }
        }
    }
}

TEST(SimCameraTest, WallsCloseTheStandardScene)
{
    const FloorScene scene = FloorScene::standard();
    CameraRenderer renderer;
    std::vector<std::uint8_t> rgb;
    // 1500 mm from the wall ahead the picture shows only floor; 300 mm from it the far rows are wall.
    renderer.render(scene, {500, -1000, 0}, 320, 240, rgb);
    EXPECT_EQ(pixel(rgb, 320, 160, 0), FloorScene::FloorColour);
    renderer.render(scene, {1700, -1000, 0}, 320, 240, rgb);
    EXPECT_EQ(pixel(rgb, 320, 160, 0), FloorScene::WallColour);
    EXPECT_EQ(pixel(rgb, 320, 160, 239), FloorScene::FloorColour);
    EXPECT_EQ(scene.colourAt(0, 2001), FloorScene::WallColour);
    EXPECT_EQ(FloorScene().colourAt(0, 5000), FloorScene::FloorColour);
}

// The track's centre line keeps its radius from the inner rectangle: along the straights, round
// the bends and across the middle, where the nearest part of the line is a straight.
TEST(SimCameraTest, TrackDistanceFollowsStraightsAndBends)
{
    const Track track{100.0, 50.0, 150.0, 0.0, 300.0, 30.0};
    struct Case
    {
        double x, y, distance;
    };
    const Case cases[] = {
        {100.0, -250.0, 0.0},            // middle of the lower straight
        {250.0, 350.0, 0.0},             // end of the upper straight
        {100.0, -240.0, 10.0},           // just inside the lower straight
        {550.0, 50.0, 0.0},              // far right of the right bend
        {250.0 + 212.132, 262.132, 0.0}, // half way round the right bend
        {650.0, 50.0, 100.0},            // outside the right bend
        {100.0, 50.0, 300.0},            // the centre
        {-50.0, 50.0, 300.0},            // the centre of the left bend
    };
    for (const Case& c : cases)
        EXPECT_NEAR(track.distance(c.x, c.y), c.distance, 0.01) << c.x << " " << c.y;
    EXPECT_TRUE(track.covers(100.0, -264.0));
    EXPECT_FALSE(track.covers(100.0, -266.0));
}

TEST(SimCameraTest, TheTrackSceneShowsOnlyTheClosedLine)
{
    const FloorScene scene = FloorScene::testTrack();
    ASSERT_TRUE(scene.track().has_value());
    const Track& track = *scene.track();
    const double bottom = track.centreY - track.halfY - track.radius;
    EXPECT_EQ(scene.colourAt(track.centreX, bottom), FloorScene::LineColour);
    EXPECT_EQ(scene.colourAt(track.centreX, -bottom), FloorScene::LineColour);
    // The straight line and the discs of the standard scene are not there.
    EXPECT_EQ(scene.colourAt(1200.0, 0.0), FloorScene::FloorColour);
    EXPECT_EQ(scene.colourAt(700.0, 250.0), FloorScene::FloorColour);
    EXPECT_EQ(scene.colourAt(2100.0, 0.0), FloorScene::WallColour);
}

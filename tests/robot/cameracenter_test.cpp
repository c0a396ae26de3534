/*
 * Tests the camera centre's two duties. It counts which colour formats are wanted, and it passes
 * camera settings on to the library held by the communication centre, which it finds through the
 * TesView pointers. No robot is connected: the settings are read back from the library's own
 * record.
 */
#include "cameracenter.h"
#include "comcenter.h"
#include "tesvaroncom.h"

#include "core/tesview.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(CameraCenter, CountsFormatsAndListsThemInCodeOrder)
{
    CameraCenter camera;
    // Unregistering a format nobody registered must leave the count at 0, not take it to -1.
    camera.unregisterColorFormat(ColorFormat_t::HSV);
    EXPECT_EQ(camera.numRegisterdColorFormats(), 0);
    camera.registerColorFormat(ColorFormat_t::HSV);
    EXPECT_EQ(camera.numRegisterdColorFormats(), 1);
    camera.registerColorFormat(ColorFormat_t::HLS);
    camera.registerColorFormat(ColorFormat_t::RGB);
    camera.registerColorFormat(ColorFormat_t::HLS);
    EXPECT_EQ(camera.getColorFormats(), QList({ColorFormat_t::RGB, ColorFormat_t::HSV, ColorFormat_t::HLS}));
    // The count is of registrations, not of distinct formats: HSV, RGB and twice HLS make 4. HLS
    // therefore stays listed until its second unregistering.
    EXPECT_EQ(camera.numRegisterdColorFormats(), 4);
    camera.unregisterColorFormat(ColorFormat_t::HLS);
    EXPECT_EQ(camera.getColorFormats(), QList({ColorFormat_t::RGB, ColorFormat_t::HSV, ColorFormat_t::HLS}));
    camera.unregisterColorFormat(ColorFormat_t::HLS);
    camera.unregisterColorFormat(ColorFormat_t::HSV);
    EXPECT_EQ(camera.getColorFormats(), QList({ColorFormat_t::RGB}));
}

class CameraControl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TesView::cameraCenter = &camera;
        TesView::comCenter = &com;
    }
    void TearDown() override
    {
        // Cleared before the fixture's members are destroyed, so the globals never point to dead
        // objects.
        TesView::cameraCenter = nullptr;
        TesView::comCenter = nullptr;
    }
    TesvaronCameraParameters library() const { return com.com()->cameraParameters(); }

    CameraCenter camera;
    ComCenter com;
};

// The robot's record starts from what the library holds: sizes the camera does not have keep
// its resolution, brightness and contrast go as their low bytes, quality 0 asks for JPEG.
TEST_F(CameraControl, SettingsGoToTheRobotOverWhatItHas)
{
    TesvaronCameraParameters start;
    start.resolution = 1;
    com.com()->setCameraParameters(start);
    // 300 is 256 + 44, so brightness arrives as 44; size 2 leaves resolution 1 in place.
    camera.parameterChanged_Slot({300, 70, 2, 1});
    TesvaronCameraParameters expected = start;
    expected.flag = 0;
    expected.brightness = 44;
    expected.contrast = 70;
    EXPECT_EQ(library(), expected);
    camera.parameterChanged_Slot({50, 50, 0, 0});
    EXPECT_EQ(library(), TesvaronCameraParameters());
}

TEST_F(CameraControl, UnchangedSettingsAreStillSentAndAnnounced)
{
    QSignalSpy announced(&camera, &CameraCenter::parameterChanged);
    const CameraParameters p{60, 40, 1, 0};
    camera.parameterChanged_Slot(p);
    // Overwrites the library's record between two equal calls. If the second were skipped as
    // unchanged, brightness would stay 1 and not return to 60.
    TesvaronCameraParameters other;
    other.brightness = 1;
    com.com()->setCameraParameters(other);
    camera.parameterChanged_Slot(p);
    EXPECT_EQ(library().brightness, 60);
    EXPECT_EQ(library().resolution, 1);
    EXPECT_EQ(announced.count(), 2);
    EXPECT_EQ(camera.parameters(), p);
}

} // namespace

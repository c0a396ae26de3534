// The camera block: its settings, its registration while it runs, and images to its output and
// to a viewer window standing in for its dialog.
#include "blocktypetable.h"
#include "camera.h"
#include "cameracenter.h"
#include "core/robotexchange.h"
#include "core/tesview.h"
#include "kivdialoghelper.h"
#include "kivdialogupdateevent.h"
#include "kivimage.h"
#include "kivimagecache.h"
#include "kivwidget.h"
#include "nodes/slots/imageslot.h"
#include "support/blockharness.h"
#include "viewerwindow.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Hands out each image of its frame as the connection centre does: the first caller takes it.
class FrameExchange : public RobotExchange
{
public:
    void update() override {}
    void awaitNewImage() override {}
    QObject* eventReceiver() override { return nullptr; }
    KIVCacheDescriptor getImage(ColorFormat_t::colorFormat_t format) override
    {
        asked.append(format);
        return std::exchange(next, KIVCacheDescriptor());
    }

    KIVCacheDescriptor next;
    QList<ColorFormat_t::colorFormat_t> asked;
};

class CameraBlock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerBlockTypes();
        TesView::imageCache = &cache;
        TesView::cameraCenter = &center;
        KIVDialogHelper::setImageCache(&cache);
        KIVDialogUpdateEvent::eventId = QEvent::registerEventType();
        RobotExchange::install(&exchange);
    }
    void TearDown() override
    {
        Camera::setDialogFactory(nullptr);
        RobotExchange::install(nullptr);
        KIVDialogHelper::setImageCache(nullptr);
        TesView::cameraCenter = nullptr;
        TesView::imageCache = nullptr;
    }
    QList<ColorFormat_t::colorFormat_t> registered() const { return center.getColorFormats(); }

    KIVImageCache cache;
    CameraCenter center;
    FrameExchange exchange;
};

TEST_F(CameraBlock, LoadsAndSavesItsSettings)
{
    BlockHarness h;
    auto* camera = h.add<Camera>();
    EXPECT_EQ(camera->colorFormat(), ColorFormat_t::RGB);
    EXPECT_EQ(camera->channel(), -1);
    camera->setParams({{"colorFormat", "2"}, {"imageSize", "1"}, {"imageQuality", "0"}});
    EXPECT_EQ(camera->colorFormat(), ColorFormat_t::HSV);
    EXPECT_TRUE(registered().isEmpty());
    EXPECT_EQ(center.parameters(), (CameraParameters{50, 50, 1, 0}));
    EXPECT_EQ(camera->saveParams(),
              (QMap<QString, QString>{{"colorFormat", "2"}, {"imageSize", "1"}, {"imageQuality", "0"}}));

    // Text that names no colour format keeps the format; missing numbers read as 0.
    for (const char* text : {"", "9", "-1", "two"}) {
        camera->setParams({{"colorFormat", text}, {"imageQuality", "1"}});
        EXPECT_EQ(camera->colorFormat(), ColorFormat_t::HSV) << text;
        EXPECT_EQ(center.parameters(), (CameraParameters{50, 50, 0, 1}));
    }
}

TEST_F(CameraBlock, RegistersItsFormatWhileItRuns)
{
    BlockHarness h;
    auto* camera = h.add<Camera>();
    h.start();
    EXPECT_EQ(registered(), QList{ColorFormat_t::RGB});
    camera->changeColorFormat(ColorFormat_t::HLS);
    EXPECT_EQ(registered(), QList{ColorFormat_t::HLS});
    EXPECT_EQ(center.numRegisterdColorFormats(), 1);
    h.stop();
    EXPECT_EQ(center.numRegisterdColorFormats(), 0);
    camera->changeColorFormat(ColorFormat_t::YCbCr);
    EXPECT_EQ(center.numRegisterdColorFormats(), 0);
}

TEST_F(CameraBlock, DeletingARunningBlockUnregistersItsFormat)
{
    BlockHarness h;
    auto* camera = h.add<Camera>();
    h.start();
    EXPECT_EQ(center.numRegisterdColorFormats(), 1);
    delete camera;
    EXPECT_EQ(center.numRegisterdColorFormats(), 0);
}

// The output takes the image over; the open viewer shows a copy of its own. Without an image
// the viewer receives nothing.
TEST_F(CameraBlock, HandsImagesToItsOutputAndToItsViewer)
{
    ViewerWindow* window = nullptr;
    Camera::setDialogFactory([&window](DialogHost*, StateNode* block) { return window = new ViewerWindow(block); });
    BlockHarness h;
    auto* camera = h.add<Camera>();
    camera->setParams({{"colorFormat", "2"}});
    camera->showDialog(nullptr, false);
    ASSERT_NE(window, nullptr);
    h.start();

    exchange.next = cache.aquireImage(ImageSize_t::Size320x240);
    cache.at(exchange.next)->data()[0] = 99;
    h.state().imageStep();
    EXPECT_EQ(exchange.asked, QList{ColorFormat_t::HSV});
    EXPECT_EQ(cache.usedCount(), 2u); // the output's image and the viewer's pending copy
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->viewer->hasImage());
    EXPECT_EQ(window->viewer->image()->data()[0], 99);

    h.state().imageStep(); // no frame: a null image, and the output gives back the unread one
    EXPECT_EQ(cache.usedCount(), 1u);
    EXPECT_TRUE(window->pendingImage().isNull());

    delete window;
    EXPECT_EQ(cache.usedCount(), 0u);
    EXPECT_EQ(camera->dialog(), nullptr);
}

} // namespace

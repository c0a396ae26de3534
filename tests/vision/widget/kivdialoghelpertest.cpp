// Images handed from the image thread to a dialog's viewer, and the dialog's band and markers.
#include "kivdialoghelper.h"
#include "kivimage.h"
#include "kivimagecache.h"
#include "kivwidget.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Records what the helper would tell its dialog, so no event loop is needed and the tests call
// dh_updateCustomWidget themselves.
class RecordingHelper : public KIVDialogHelper
{
public:
    void postUpdateEvent(int code) override { posted.fetch_add(code == 0 ? 1 : 0); }
    void customUpdate(int code) override { updates << QString::number(code); }
    void newImageSize(const QString& text) override { sizes << text; }

    // Atomic because in the load test setImageCopy, and with it postUpdateEvent, runs on the image
    // thread.
    std::atomic<int> posted{0};
    QStringList updates;
    QStringList sizes;
};

class HandOver : public ::testing::Test
{
protected:
    // The helper class holds the cache as a static pointer, so each test sets it and TearDown
    // clears it before the fixture's cache is destroyed.
    void SetUp() override { KIVDialogHelper::setImageCache(&cache); }
    void TearDown() override { KIVDialogHelper::setImageCache(nullptr); }
    // Marks the image by its first byte. Whoever receives the descriptor must give it back with
    // releaseImage or pass it to setImage, which takes it over.
    KIVCacheDescriptor imageOf(unsigned char first)
    {
        KIVCacheDescriptor d = cache.aquireImage(ImageSize_t::Size320x240);
        cache.at(d)->data()[0] = first;
        return d;
    }

    KIVImageCache cache;
};

// Two hand-overs before the GUI thread runs: only the newer one is shown, the older one is back
// in the cache, and the dialog never holds more than two images.
TEST_F(HandOver, KeepsOnlyTheNewestPendingImage)
{
    KIVWidget viewer;
    {
        // The inner scope destroys the helper before the viewer, so that the count after it shows
        // that both held images were returned.
        RecordingHelper helper;
        helper.setViewer(&viewer);
        KIVCacheDescriptor a = imageOf(1);
        KIVCacheDescriptor b = imageOf(2);
        helper.setImageCopy(a);
        helper.setImageCopy(b);
        // The helper holds its own copies, so the producer releases a and b. One image stays in
        // use, the copy of b, because the copy of a went back when b replaced it.
        cache.releaseImage(a);
        cache.releaseImage(b);
        EXPECT_EQ(helper.posted, 2);
        EXPECT_EQ(cache.usedCount(), 1u);
        helper.dh_updateCustomWidget(0);
        helper.dh_updateCustomWidget(0); // a second event finds nothing pending
        ASSERT_TRUE(viewer.hasImage());
        EXPECT_EQ(viewer.image()->data()[0], 2);
        helper.setImage(imageOf(3));
        // A null descriptor drops the pending image 3 and leaves nothing pending.
        helper.setImage(KIVCacheDescriptor());
        EXPECT_TRUE(helper.pendingImage().isNull());
        helper.setImage(imageOf(4));
        // In use are image 2, which is on show, and image 4, which is pending.
        EXPECT_EQ(cache.usedCount(), 2u);
        // Code 5 is not the image update, so image 4 stays pending and the viewer keeps image 2.
        helper.dh_updateCustomWidget(5);
        EXPECT_EQ(viewer.image()->data()[0], 2);
    }
    EXPECT_EQ(cache.usedCount(), 0u);
}

// The image thread hands over while the GUI thread shows: the cache never lends out more than
// the producer's image and the dialog's two.
TEST_F(HandOver, HoldsAtMostTwoImagesUnderLoad)
{
    KIVWidget viewer;
    RecordingHelper helper;
    helper.setViewer(&viewer);
    std::atomic<bool> done{false};
    std::atomic<unsigned> most{0};
    std::thread imageThread([&] {
        for (int i = 0; i < 2000; ++i) {
            KIVCacheDescriptor d = imageOf(static_cast<unsigned char>(i));
            helper.setImageCopy(d);
            // Sampled while d is still held, which gives the limit of 3: d, the shown image and
            // the pending one. Only this thread writes most, so the separate load and store lose
            // no update.
            most = std::max(most.load(), cache.usedCount());
            cache.releaseImage(d);
        }
        done = true;
    });
    while (!done)
        helper.dh_updateCustomWidget(0);
    imageThread.join();
    EXPECT_LE(most.load(), 3u);
    // The pool still has its initial size, so the load never made the cache grow.
    EXPECT_EQ(cache.poolSize(ImageSize_t::Size320x240), unsigned(KIVImageCache::initialImagesPerSize));
}

TEST_F(HandOver, ZoomTexts)
{
    RecordingHelper helper;
    for (int percent : {0, 75, 150})
        helper.kivWidgetSizeChanged(percent);
    EXPECT_EQ(helper.sizes, QStringList({"---", "75 %", "150 %"}));
}

TEST_F(HandOver, SelectionBandIsReplacedForAnotherShape)
{
    KIVWidget viewer;
    RecordingHelper helper;
    helper.setViewer(&viewer);
    helper.enableSelection(false);
    helper.removeSelection();
    EXPECT_EQ(helper.selectionHandle(), -1);

    int none = -1;
    // The handle -1 asks for a new object and is overwritten with its index, here 0. The helper's
    // band must therefore get 1.
    viewer.drawingObject(KIVDrawingObject::Cross, &none); // handle 0 is taken
    helper.setSelection(RegionShape_t::Rectangle);
    EXPECT_EQ(helper.selectionHandle(), 1);
    auto* first = viewer.getDrawingObject(KIVDrawingObject::RubberBand);
    helper.setSelection(RegionShape_t::Rectangle);
    EXPECT_EQ(viewer.getDrawingObject(KIVDrawingObject::RubberBand), first);
    helper.setSelection(RegionShape_t::Circle);
    auto* band = static_cast<KIVDoRubberBand*>(viewer.getDrawingObject(KIVDrawingObject::RubberBand));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->shape(), RegionShape_t::Circle);
    helper.enableSelection(false);
    // Disabling keeps the object, so band is still valid here; removeSelection then takes it out
    // of the viewer.
    EXPECT_FALSE(band->isEnabled());
    helper.removeSelection();
    EXPECT_EQ(viewer.getDrawingObject(KIVDrawingObject::RubberBand), nullptr);

    KIVDrawingObject* marker = helper.showImageMarker(QStringLiteral("line"), KIVDrawingObject::Cross);
    EXPECT_EQ(marker->assigendContainer(), QStringLiteral("line"));
    helper.removeImageMarker(QStringLiteral("line"), KIVDrawingObject::Cross);
    // With the named marker gone, the lookup by type finds the unnamed cross. none has been 0
    // since that cross was created, so the right side returns the existing object.
    EXPECT_EQ(viewer.getDrawingObject(KIVDrawingObject::Cross), viewer.drawingObject(KIVDrawingObject::Cross, &none));
}

} // namespace

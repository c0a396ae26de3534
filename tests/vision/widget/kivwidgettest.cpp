// The image viewer: letterboxing, its signal, its object list and its mouse rules.
#include "kivwidget.h"
#include "kivdorubberband.h"
#include "kivimage.h"
#include "support/waitfor.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

TEST(KIVWidget, LetterboxesTheImage)
{
    struct Case
    {
        QSize widget;
        unsigned w, h;
        QRect area;
        float scale;
        int percent;
    };
    // The smaller of the two ratios sets the scale, and fractions are cut off. For 150x100 and
    // 640x480 the ratios are 0.234 and 0.208; the width becomes 133.3, so 133, the left margin
    // (150 - 133) / 2 = 8.5, so 8, and the zoom 20.8, so 20 percent.
    const Case cases[] = {
        {{400, 300}, 320, 240, {0, 0, 400, 300}, 1.25f, 125},
        {{500, 300}, 320, 240, {50, 0, 400, 300}, 1.25f, 125},
        {{400, 400}, 320, 240, {0, 50, 400, 300}, 1.25f, 125},
        {{150, 100}, 640, 480, {8, 0, 133, 100}, 0.20833333f, 20},
        {{300, 300}, 384, 288, {0, 37, 300, 225}, 0.78125f, 78},
    };
    for (const Case& c : cases) {
        const KIVWidget::Letterbox box = KIVWidget::recalcScaleFactor(c.widget, c.w, c.h);
        EXPECT_EQ(box.area, c.area) << c.widget.width() << "x" << c.widget.height();
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_EQ(box.percent, c.percent);
    }
}

TEST(KIVWidget, ReportsTheZoomWhenTheScalingChanges)
{
    KIVWidget viewer;
    QSignalSpy zoom(&viewer, &KIVWidget::imageSizeChanged);
    viewer.resize(400, 400);
    viewer.show();
    ASSERT_TRUE(TestWait::windowExposed(&viewer));
    // Showing the empty viewer already emits the signal, with 0 standing for no image.
    ASSERT_FALSE(zoom.isEmpty());
    EXPECT_EQ(zoom.takeLast().at(0).toInt(), 0); // no image yet

    auto first = KIVImage::create(ImageSize_t::Size320x240);
    auto same = KIVImage::create(ImageSize_t::Size320x240);
    auto larger = KIVImage::create(ImageSize_t::Size640x480);
    // Drops the signals from showing the window, so that the count below covers just the setImage
    // calls.
    zoom.clear();
    viewer.setImage(nullptr);
    EXPECT_FALSE(viewer.hasImage());
    viewer.setImage(first.get());
    EXPECT_EQ(viewer.imageArea(), QRect(0, 50, 400, 300));
    viewer.setImage(same.get());
    viewer.setImage(nullptr);
    // Null does not clear an image that is already set. The viewer hands back the very pointer it
    // was given, so the caller keeps the image alive while it may be painted.
    EXPECT_EQ(viewer.image(), same.get());
    viewer.setImage(same.get());
    viewer.setImage(larger.get());
    // Six calls give three signals, so setting an image does not always report, and no 0 appears
    // although null was passed twice. The last value is 400 / 640 = 0.625, cut to 62 percent.
    ASSERT_EQ(zoom.size(), 3);
    EXPECT_EQ(zoom.at(0).at(0).toInt(), 125);
    EXPECT_EQ(zoom.at(1).at(0).toInt(), 125);
    EXPECT_EQ(zoom.at(2).at(0).toInt(), 62);
}

TEST(KIVWidget, HandlesAreIndexesAndFreedOnesAreReused)
{
    KIVWidget viewer;
    // A handle of -1 asks for a new object, and the call writes the index back into the variable.
    int a = -1, b = -1, c = -1;
    KIVDrawingObject* band = viewer.drawingObject(KIVDrawingObject::RubberBand, &a);
    viewer.drawingObject(KIVDrawingObject::Cross, &b);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(viewer.drawingObject(KIVDrawingObject::Cross, &a), band); // the type is not looked at
    // A handle beyond the list neither creates an object nor finds one.
    int outside = 5;
    EXPECT_EQ(viewer.drawingObject(KIVDrawingObject::Cross, &outside), nullptr);
    viewer.removeDrawingObject(0);
    // An index outside the list is ignored. Removing 0 does not move the cross, which keeps handle
    // 1.
    viewer.removeDrawingObject(7);
    EXPECT_EQ(viewer.getDrawingObject(KIVDrawingObject::RubberBand), nullptr);
    // The slot freed by the band is filled before the list grows, so an old copy of handle 0 would
    // now reach the polygon.
    viewer.drawingObject(KIVDrawingObject::Polygon, &c);
    EXPECT_EQ(c, 0);
    int unknown = -1;
    // No object is made for this type, yet the handle becomes 2, the next index after the polygon
    // and the cross. Callers have to test the pointer, not the handle.
    EXPECT_EQ(viewer.drawingObject(KIVDrawingObject::Type(3), &unknown), nullptr);
    EXPECT_EQ(unknown, 2);

    // The lookup by name creates the object on first use and finds it afterwards. The unnamed
    // cross at handle 1 does not count as a match.
    KIVDrawingObject* marker = viewer.drawingObject(KIVDrawingObject::Cross, QStringLiteral("line"));
    EXPECT_NE(marker, viewer.drawingObject(KIVDrawingObject::Cross, &b));
    EXPECT_EQ(viewer.drawingObject(KIVDrawingObject::Cross, QStringLiteral("line")), marker);
    EXPECT_EQ(marker->assigendContainer(), QStringLiteral("line"));
}

// The image in its true colours, the segment views, and the margins in the background colour.
TEST(KIVWidget, PaintsByShowMode)
{
    KIVWidget viewer;
    viewer.resize(400, 400); // image area (0, 50, 400, 300)
    auto image = KIVImage::create(ImageSize_t::Size320x240);
    // One flat colour, so that scaling to 400x300 cannot change the pixel checked in the centre.
    // Red and blue differ widely, so swapped channels would show.
    for (int i = 0; i < 320 * 240; ++i) {
        image->data()[i * 3] = 250; // red first, as the camera delivers it
        image->data()[i * 3 + 1] = 20;
        image->data()[i * 3 + 2] = 10;
    }
    auto segmented = KIVImage::create(ImageSize_t::Size320x240);
    segmented->containerCreate(KIVContainer::Segments); // no largest segment found
    struct Case
    {
        KIVImage* image;
        KIVWidget::ShowMode mode;
        QColor centre;
    };
    // Without a segments container, AllSegments paints white and LargestSegment blue. With a
    // container but no largest segment, both paint white.
    const Case cases[] = {
        {image.get(), KIVWidget::Image, QColor(250, 20, 10)},    {image.get(), KIVWidget::AllSegments, Qt::white},
        {image.get(), KIVWidget::LargestSegment, Qt::blue},      {segmented.get(), KIVWidget::AllSegments, Qt::white},
        {segmented.get(), KIVWidget::LargestSegment, Qt::white},
    };
    QImage screen(400, 400, QImage::Format_RGB32);
    for (const Case& c : cases) {
        viewer.setImage(c.image);
        viewer.setShowMode(c.mode);
        // render() paints into the picture at once, so the viewer need not be shown.
        viewer.render(&screen);
        EXPECT_EQ(screen.pixelColor(200, 200), c.centre) << c.mode;
        // Row 10 lies in the top margin, which covers rows 0 to 49.
        EXPECT_EQ(screen.pixelColor(200, 10), viewer.palette().window().color());
    }
}

// Presses in the margin are ignored; a drag opens the band; a release in the margin ends the
// drag without changing it.
TEST(KIVWidget, MouseDrivesTheBandInsideTheImageOnly)
{
    KIVWidget viewer;
    viewer.resize(400, 400); // image area (0, 50, 400, 300), scale 1.25
    viewer.show();
    ASSERT_TRUE(TestWait::windowExposed(&viewer));
    auto image = KIVImage::create(ImageSize_t::Size320x240);
    viewer.setImage(image.get());
    int handle = -1;
    auto* band = static_cast<KIVDoRubberBand*>(viewer.drawingObject(KIVDrawingObject::RubberBand, &handle));
    band->setShape(RegionShape_t::Rectangle);

    // y = 20 is above the image area, which starts at 50, so no object becomes current.
    QTest::mousePress(&viewer, Qt::LeftButton, {}, QPoint(100, 20));
    EXPECT_EQ(viewer.currentObject(), nullptr);
    // (25 - 0) / 1.25 = 20 and (75 - 50) / 1.25 = 20.
    QTest::mousePress(&viewer, Qt::LeftButton, {}, QPoint(25, 75)); // image (20, 20)
    EXPECT_EQ(viewer.currentObject(), band);
    QTest::mouseMove(&viewer, QPoint(50, 100));
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, QPoint(50, 100));
    // The release at (50, 100) is image point (40, 40), so the band runs from 20 to 40 in both
    // directions. nextRect() is in image coordinates, not widget ones.
    EXPECT_EQ(band->nextRect(), QRect(20, 20, 20, 20));
    // repaint() paints at once instead of queueing an event, so isShown() can be checked on the
    // next line.
    viewer.repaint();
    EXPECT_TRUE(band->isShown());
    // Image point (24, 24) lies inside the band, so this press starts a drag instead of opening a
    // new band.
    QTest::mousePress(&viewer, Qt::LeftButton, {}, QPoint(30, 80)); // inside: grabbed
    EXPECT_TRUE(band->dragMode());
    QTest::mouseRelease(&viewer, Qt::LeftButton, {}, QPoint(100, 10));
    EXPECT_FALSE(band->dragMode());
    EXPECT_EQ(band->nextRect(), QRect(20, 20, 20, 20));
    EXPECT_EQ(viewer.currentObject(), band);
}

} // namespace

// Without a picture the viewer names the port frames arrive on and the protocol they come over.
TEST(KIVWidget, TheEmptyHintNamesTheImagePortInUse)
{
    struct Case
    {
        const char* what;
        // A null entry becomes an empty function, which is the case of no source at all.
        std::function<unsigned()> source;
        const char* lastLine;
    };
    // A missing source and port 0 give the same line without a number, since 0 names no real port.
    const Case cases[] = {
        {"no source", nullptr, "receiving over TCP"},
        {"a port the system chooses", [] { return 0u; }, "receiving over TCP"},
        {"the default port", [] { return 8080u; }, "receiving on port 8080:TCP"},
        {"a port of the settings", [] { return 50123u; }, "receiving on port 50123:TCP"},
    };
    for (const Case& c : cases) {
        KIVWidget::setImagePortSource(c.source);
        const QString hint = KIVWidget::noImageText();
        EXPECT_TRUE(hint.startsWith("No image available\n\nCheck your firewall settings")) << c.what;
        // Section -1 is the text after the last line break.
        EXPECT_EQ(hint.section('\n', -1).toStdString(), c.lastLine) << c.what;
        EXPECT_FALSE(hint.contains("UDP")) << c.what;
    }
    // The source is static and would otherwise stay set for the tests that run later in the same
    // process.
    KIVWidget::setImagePortSource(nullptr);
}

// Drawing objects: the band's geometry and selections, the markers and the factory.
#include "kivconmultipoints.h"
#include "kivdocaptureclick.h"
#include "kivdocross.h"
#include "kivdorubberband.h"
#include "kivimage.h"
#include "kivwidget.h"
#include "segment.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A viewer showing a 320 x 240 image whose pixel (x, y) holds (x % 256, y, 7).
class BandFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        image = KIVImage::create(ImageSize_t::Size320x240);
        // Set to HSV so that a selection can be seen to take over the image's format.
        image->setColorFormat(ColorFormat_t::HSV);
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                unsigned char* p = image->data() + (y * 320 + x) * 3;
                // Channel 0 tells the column and channel 1 the row, so the values a selection
                // collects show which pixels it visited. Column 256 wraps to 0, while the 240 rows
                // fit in a byte.
                p[0] = static_cast<unsigned char>(x % 256);
                p[1] = static_cast<unsigned char>(y);
                p[2] = 7;
            }
        }
        viewer.resize(320, 240);
        viewer.setImage(image.get());
        freshBand();
    }
    void freshBand()
    {
        // The first call comes from SetUp with band still null. Later calls take the previous band
        // off the viewer before a new one is requested, since a band keeps the shape it was first
        // given.
        viewer.removeDrawingObject(band);
        int handle = -1;
        band = static_cast<KIVDoRubberBand*>(viewer.drawingObject(KIVDrawingObject::RubberBand, &handle));
    }
    // Drags the band open and shows it.
    void drag(RegionShape_t::regionShape_t shape, QPoint from, QPoint to)
    {
        // The shape has to be set before the geometry, because the same two points give a
        // different rectangle for a circle.
        band->setShape(shape);
        band->recalculateGeometry(from, to);
        QImage screen(320, 240, QImage::Format_RGB32);
        QPainter painter(&screen);
        // Drawing is what makes the band count as shown, and only a shown band yields a selection.
        // The picture itself is thrown away.
        band->draw(painter);
    }
    static int count(const kiv::SegmentColorIndex& set)
    {
        int n = 0;
        // Counts distinct accepted values, not pixels: a selection of 3 x 2 pixels gives 3 in
        // channel 0.
        for (int v = 0; v < 256; ++v)
            n += set.at(static_cast<unsigned char>(v));
        return n;
    }

    // Declared before the viewer so that it is destroyed after it; the viewer was handed only a
    // raw pointer.
    std::unique_ptr<KIVImage> image;
    KIVWidget viewer;
    KIVDoRubberBand* band = nullptr;
};

TEST_F(BandFixture, GeometryFromTheDrag)
{
    struct Case
    {
        RegionShape_t::regionShape_t shape;
        QPoint from, to;
        QRect rect;
    };
    // A rectangle excludes the end point, so 10 to 13 is 3 wide, and dragging backwards gives the
    // same result. A circle is centred on the start: (3, 4) away means radius 5, hence (45, 45)
    // and size 10. Without a shape the circle's rule applies.
    const Case cases[] = {
        {RegionShape_t::Rectangle, {10, 10}, {13, 12}, {10, 10, 3, 2}},
        {RegionShape_t::Rectangle, {13, 12}, {10, 10}, {10, 10, 3, 2}},
        {RegionShape_t::Circle, {50, 50}, {53, 54}, {45, 45, 10, 10}},
        {RegionShape_t::None, {50, 50}, {50, 51}, {49, 49, 2, 2}},
    };
    for (const Case& c : cases) {
        KIVDoRubberBand b(&viewer);
        b.setShape(c.shape);
        EXPECT_TRUE(b.recalculateGeometry(c.from, c.to));
        EXPECT_EQ(b.nextRect(), c.rect);
    }
    KIVDoRubberBand b(&viewer);
    // Setting the same shape again succeeds, but a different one is refused and the first stays.
    EXPECT_TRUE(b.setShape(RegionShape_t::Rectangle));
    EXPECT_TRUE(b.setShape(RegionShape_t::Rectangle));
    EXPECT_FALSE(b.setShape(RegionShape_t::Circle));
    EXPECT_EQ(b.shape(), RegionShape_t::Rectangle);
    b.recalculateGeometry({10, 10}, {20, 20});
    // In drag mode the points move the band instead of spanning it: (15, 15) to (18, 11) shifts it
    // by (3, -4), and its size of 10 x 10 is kept.
    b.setDragMode(true);
    b.recalculateGeometry({15, 15}, {18, 11});
    EXPECT_EQ(b.nextRect(), QRect(13, 6, 10, 10));
}

// Selections: pixel counts, value sets and mean colours; the class takes the image's format.
TEST_F(BandFixture, SelectionsCollectThePixelsInside)
{
    // pixels: the values of channel 0 (the columns) the selection added.
    struct Case
    {
        RegionShape_t::regionShape_t shape;
        QPoint from, to;
        int pixels;
        kiv::Color mean;
    };
    // Means are rounded down: rows 10 and 11 give 10. The last case is clipped to columns 318 and
    // 319, stored as 62 and 63, and so has the mean 62.
    const Case cases[] = {
        {RegionShape_t::Rectangle, {10, 10}, {13, 12}, 3, {11, 10, 7}}, // 3 x 2 pixels, 3 columns
        {RegionShape_t::Rectangle, {10, 20}, {11, 21}, 1, {10, 20, 7}},
        {RegionShape_t::Rectangle, {330, 10}, {340, 20}, 0, {255, 255, 255}}, // wholly beside the image
        {RegionShape_t::Rectangle, {318, 238}, {325, 245}, 2, {318 % 256, 238, 7}},
    };
    for (const Case& c : cases) {
        freshBand();
        drag(c.shape, c.from, c.to);
        kiv::Segment segment;
        // A selection wholly beside the image still succeeds; it has empty value sets and a white
        // mean.
        ASSERT_TRUE(band->selectionSegment(&segment));
        EXPECT_EQ(count(segment.colorIndex(0)), c.pixels) << c.from.x();
        EXPECT_EQ(segment.meanColor(), c.mean) << c.from.x();
        EXPECT_EQ(segment.colorFormat(), ColorFormat_t::HSV);
    }
}

// A circle's top row is skipped; rows whose run lies wholly beside the image add nothing.
TEST_F(BandFixture, CircleSelectionsStayInsideTheCircle)
{
    drag(RegionShape_t::Circle, {50, 50}, {53, 54}); // d 5: rows 45..54
    kiv::Segment segment;
    ASSERT_TRUE(band->selectionSegment(&segment));
    // Channel 1 holds the row, so of rows 45 to 54 only 46 to 54 may appear, which makes 9 values.
    EXPECT_FALSE(segment.colorIndex(1).at(45));
    EXPECT_TRUE(segment.colorIndex(1).at(46));
    EXPECT_TRUE(segment.colorIndex(1).at(54));
    EXPECT_EQ(count(segment.colorIndex(1)), 9);

    freshBand();
    drag(RegionShape_t::Circle, {-20, 100}, {-10, 100}); // wholly left of the image
    kiv::Segment outside;
    ASSERT_TRUE(band->selectionSegment(&outside));
    EXPECT_EQ(count(outside.colorIndex(1)), 0);
    EXPECT_EQ(outside.meanColor(), kiv::Color(255, 255, 255));

    freshBand();
    // The centre is column 2 and the radius 10, so column 12 is the last one inside and the part
    // left of column 0 has to be cut off.
    drag(RegionShape_t::Circle, {2, 100}, {12, 100}); // reaches 8 columns left of the image
    kiv::Segment edge;
    ASSERT_TRUE(band->selectionSegment(&edge));
    EXPECT_TRUE(edge.colorIndex(0).at(0));
    EXPECT_TRUE(edge.colorIndex(0).at(12));
    EXPECT_FALSE(edge.colorIndex(0).at(13));
}

TEST_F(BandFixture, NoSelectionFromABandNotShownOrWithoutShape)
{
    kiv::Segment segment;
    // The band has a geometry but was never drawn, so it does not count as shown.
    band->recalculateGeometry({1, 1}, {9, 9});
    EXPECT_FALSE(band->selectionSegment(&segment));
    drag(RegionShape_t::Rectangle, {1, 1}, {9, 9});
    band->remove();
    EXPECT_FALSE(band->isShown());
    EXPECT_FALSE(band->selectionSegment(&segment));
    // Both refused calls must have left the caller's segment as it was.
    EXPECT_EQ(count(segment.colorIndex(0)), 0);
}

TEST_F(BandFixture, CrossMarksOnlyTheFirstPoint)
{
    auto* points =
        static_cast<KIVConMultiPoints*>(image->containerGetCreate(KIVContainer::MultiPoints, "centerofmass"));
    points->add({100, 60});
    points->add({5, 5});
    // The cross finds its points through the name, which must match that of the container filled
    // above.
    KIVDrawingObject* cross = viewer.drawingObject(KIVDrawingObject::Cross, QStringLiteral("centerofmass"));
    QImage screen(320, 240, QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    cross->draw(painter);
    // Painting has to be finished before the pixels are read back from the image.
    painter.end();
    EXPECT_EQ(screen.pixelColor(100, 60), QColor(Qt::red));
    // The arms must reach at least 8 pixels from the point, checked to the right here and upwards
    // below.
    EXPECT_EQ(screen.pixelColor(108, 60), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(100, 52), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(5, 5), QColor(Qt::black));
}

TEST(KIVDrawingObject, FactoryAndCaptureClick)
{
    KIVWidget viewer;
    // For these type numbers the factory returns null, so its callers have to check the result.
    for (int type : {3, 4, 5, 7}) {
        std::unique_ptr<KIVDrawingObject> none(KIVDrawingObject::create(&viewer, KIVDrawingObject::Type(type)));
        EXPECT_EQ(none, nullptr);
    }
    KIVDoCaptureClick click(&viewer);
    QSignalSpy clicked(&click, &KIVDoCaptureClick::imageClicked);
    EXPECT_FALSE(click.ableToStart());
    // The call returns false but still records the points. The release then reports the second
    // one, (30, 40), not the place where the press began.
    EXPECT_FALSE(click.recalculateGeometry({1, 1}, {30, 40}));
    EXPECT_TRUE(click.mouseRelease());
    ASSERT_EQ(clicked.size(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toUInt(), 30u);
    EXPECT_EQ(clicked.at(0).at(1).toUInt(), 40u);
}

} // namespace

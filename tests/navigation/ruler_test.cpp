// The map ruler: tick spacing, first tick, tick pixels and label shortening.
#include "ruler.h"

#include <gtest/gtest.h>

namespace {

TEST(Ruler, LabelsKeepFourCharactersUnlessOnlyWholeDigitsRemain)
{
    const std::pair<double, const char*> cases[] = {
        {0, "0.00"},      {50, "50.0"},   {-50, "-50"},   {100, "100"},   {1000, "1000"},
        {-1000, "-1000"}, {12.5, "12.5"}, {-12.5, "-12"}, {-0.0, "0.00"}, {123456, "123456"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Ruler::label(value), QString::fromLatin1(text)) << value;
}

TEST(Ruler, TicksLieFiftyPixelsApartAtEveryZoom)
{
    struct Case
    {
        double zoom, start;
        int offset;
        double spacing, first;
        int pixel0, pixel1;
    };
    const Case cases[] = {
        {1.0, 0.0, 0, 50.0, 0.0, 0, 50},     // start on a multiple: the start itself, at the offset
        {2.0, 30.0, 5, 25.0, 50.0, 45, 95},  // first tick 50, 40 pixels on from the offset
        {4.0, -13.0, 0, 12.5, -12.5, 2, 52}, // the smallest multiple not below the start
        {0.5, -450.0, 16, 100.0, -400.0, 41, 91},
    };
    for (const Case& c : cases) {
        const double spacing = Ruler::tickSpacing(c.zoom);
        EXPECT_DOUBLE_EQ(spacing, c.spacing) << c.zoom;
        EXPECT_DOUBLE_EQ(Ruler::firstTick(c.start, spacing), c.first) << c.zoom;
        EXPECT_EQ(Ruler::tickPosition(c.offset, c.zoom, c.start, spacing, 0), c.pixel0) << c.zoom;
        EXPECT_EQ(Ruler::tickPosition(c.offset, c.zoom, c.start, spacing, 1), c.pixel1) << c.zoom;
    }
}

TEST(Ruler, SameStartKeepsTheOldOffsetAndUnusableZoomIsIgnored)
{
    Ruler ruler(Qt::Vertical);
    ruler.resize(Ruler::THICKNESS, 300);
    ruler.setStart(20.0, 7);
    ruler.setStart(20.0, 30);
    EXPECT_EQ(ruler.offset(), 7);
    ruler.setZoom(2.0);
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")})
        ruler.setZoom(bad);
    EXPECT_EQ(ruler.zoom(), 2.0);
    // Drawn lying down and turned: the pixmap stands like the widget.
    EXPECT_EQ(ruler.pixmap().size(), QSize(Ruler::THICKNESS, 300));
}

} // namespace

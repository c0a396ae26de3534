// The slider block's output and its three numbers in project files.

#include "blocks/slider.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

namespace {

TEST(Slider, PositionReachesTheOutput)
{
    BlockHarness h;
    auto* slider = h.add<Slider>();
    EXPECT_EQ(h.trace(slider, 1), (QList<float>{0}));
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 100);
    slider->setValue(-20);
    EXPECT_EQ(h.trace(slider, 1), (QList<float>{-20}));
}

// Numbers are loaded as they stand, neither clamped nor ordered; a text that is no integer is 0.
TEST(Slider, NumbersFromTheFile)
{
    const struct
    {
        QMap<QString, QString> params;
        int value, min, max;
    } cases[] = {
        {{{"value", "-20"}, {"min", "-50"}, {"max", "100"}}, -20, -50, 100},
        {{{"value", "7"}, {"min", "0"}, {"max", "abc"}}, 7, 0, 0},
        {{{"value", "7"}, {"min", "0"}}, 7, 0, 0},
        {{{"value", "500"}, {"min", "10"}, {"max", "-3"}}, 500, 10, -3},
    };
    for (const auto& c : cases) {
        BlockHarness h;
        auto* slider = h.add<Slider>();
        slider->setParams(c.params);
        EXPECT_EQ(slider->value(), c.value);
        EXPECT_EQ(slider->minimum(), c.min);
        EXPECT_EQ(slider->maximum(), c.max);
        EXPECT_EQ(h.trace(slider, 1), (QList<float>{float(c.value)}));
        const QMap<QString, QString> saved = slider->saveParams();
        EXPECT_EQ(saved.value("value"), QString::number(c.value));
        EXPECT_EQ(saved.value("min"), QString::number(c.min));
        EXPECT_EQ(saved.value("max"), QString::number(c.max));
    }
}

} // namespace

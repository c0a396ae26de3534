/*
 * Checks the labels that show the rates and image size kept in the TesView globals. Each test sets
 * the globals and calls timer_timeout() itself, so one call is one sample and no time has to pass.
 */
#include "frequencydisplay.h"

#include "core/tesview.h"

#include <QLabel>

#include <gtest/gtest.h>

class FrequencyDisplayTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The globals outlive the test, so they go back to 0 for the next one.
        for (auto* rate : {&TesView::frequency, &TesView::imageFrequency, &TesView::serdFrequency, &TesView::imageSize})
            rate->store(0);
    }
    QString text(const char* name) const { return display.findChild<QLabel*>(name)->text(); }

    FrequencyDisplay display{nullptr};
};

TEST_F(FrequencyDisplayTest, ImageRateIsTheMeanOfTheLastFiveSamples)
{
    EXPECT_EQ(text("imageSize"), "0kB");
    EXPECT_EQ(text("imageFrequency"), "0");
    TesView::imageFrequency = 50;
    // The five samples start at 0, so the first 50 gives 50 / 5 = 10 and the fifth gives 250 / 5 =
    // 50; the sixth replaces a 50 and changes nothing.
    for (const char* expected : {"10", "20", "30", "40", "50", "50"}) {
        display.timer_timeout();
        EXPECT_EQ(text("imageFrequency"), expected);
    }
    TesView::imageFrequency = 0;
    for (const char* expected : {"40", "30", "20", "10", "0"}) {
        display.timer_timeout();
        EXPECT_EQ(text("imageFrequency"), expected);
    }
    TesView::imageFrequency = 7; // 7 / 5 = 1.4 is cut to 1
    display.timer_timeout();
    EXPECT_EQ(text("imageFrequency"), "1");
}

TEST_F(FrequencyDisplayTest, LatestValuesAndImageSizeInWholeKilobytes)
{
    TesView::frequency = 50;
    TesView::serdFrequency = 93;
    // Bytes are divided by 1000 and cut, not rounded: 15999 gives 15. The last value is the
    // largest of 32 bits.
    for (auto [bytes, expected] :
         {std::pair{999u, "0kB"}, {1000u, "1kB"}, {15999u, "15kB"}, {4294967295u, "4294967kB"}}) {
        TesView::imageSize = bytes;
        display.timer_timeout();
        EXPECT_EQ(text("imageSize"), expected);
    }
    EXPECT_EQ(text("frequency"), "50");
    EXPECT_EQ(text("serdFrequency"), "93");
}

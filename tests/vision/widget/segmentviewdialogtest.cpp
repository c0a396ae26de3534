// The colour class editor: channel toggles, one step wider or narrower, undo, and the strips.
#include "segmentviewdialog.h"
#include "kivsegmentview.h"

#include <QImage>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Values 100 to 120 in every channel, of the given format.
kiv::Segment band(ColorFormat_t::colorFormat_t format = ColorFormat_t::RGB)
{
    kiv::Segment s;
    s.setColorFormat(format);
    // The same 21 values go into each channel, so a step on one channel can be told from the
    // untouched others. The loop counts in unsigned and narrows to eight bits only for the call.
    for (unsigned c = 0; c < 3; ++c) {
        for (unsigned v = 100; v <= 120; ++v)
            s.colorIndex(c).set(std::uint8_t(v), true);
    }
    return s;
}

TEST(SegmentViewDialog, TogglesAreNamedAfterTheChannelsOfTheFormat)
{
    const struct
    {
        ColorFormat_t::colorFormat_t format;
        QStringList names;
    } cases[] = {{ColorFormat_t::RGB, {"R", "G", "B"}},
                 {ColorFormat_t::YCbCr, {"Y", "Cb", "Cr"}},
                 {ColorFormat_t::HLS, {"H", "L", "S"}}};
    // The editor takes the names from the segment's colour format, so each format needs a new
    // editor.
    for (const auto& c : cases) {
        SegmentViewDialog editor(nullptr, band(c.format));
        for (unsigned ch = 0; ch < 3; ++ch)
            EXPECT_EQ(editor.channelButton(ch)->text(), c.names[int(ch)]);
    }
}

TEST(SegmentViewDialog, AnUnusedChannelOpensSwitchedOffWithItsButtonsDisabled)
{
    kiv::Segment s = band();
    s.setChannelUsed(1, false);
    SegmentViewDialog editor(nullptr, s);
    EXPECT_FALSE(editor.channelButton(1)->isChecked());
    EXPECT_FALSE(editor.view(1)->showsPixelValues());
    for (QPushButton* b : {editor.plusButton(1), editor.minusButton(1), editor.undoButton(1)})
        EXPECT_FALSE(b->isEnabled());
    // Channel 0 keeps its buttons, so it is the unused channel that is disabled and not the whole
    // editor.
    EXPECT_TRUE(editor.plusButton(0)->isEnabled());
}

// Switching off and on changes only whether the channel takes part; undo brings back the set
// as opened and nothing else.
TEST(SegmentViewDialog, StepsUndoAndTogglesChangeWhatTheySay)
{
    const kiv::Segment opened = band();
    SegmentViewDialog editor(nullptr, opened);
    QSignalSpy changed(&editor, &SegmentViewDialog::segmentChanged);

    QTest::mouseClick(editor.channelButton(0), Qt::LeftButton);
    EXPECT_FALSE(editor.segment().channelUsed(0));
    QTest::mouseClick(editor.channelButton(0), Qt::LeftButton);
    EXPECT_TRUE(editor.segment().channelUsed(0));
    // The values outlast switching off and on; only the used flag changed.
    EXPECT_EQ(editor.segment().colorIndex(0), opened.colorIndex(0));
    EXPECT_EQ(changed.count(), 2);

    // Each click widens the range by one value at both ends: 100 to 120 becomes 97 to 123 after
    // three.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(editor.plusButton(2), Qt::LeftButton);
    EXPECT_TRUE(editor.segment().colorIndex(2).at(97));
    EXPECT_TRUE(editor.segment().colorIndex(2).at(123));
    EXPECT_EQ(editor.segment().colorIndex(1), opened.colorIndex(1)) << "other channels stay";
    // Narrowing drops the outermost value, here 100.
    QTest::mouseClick(editor.minusButton(1), Qt::LeftButton);
    EXPECT_FALSE(editor.segment().colorIndex(1).at(100));

    QTest::mouseClick(editor.channelButton(2), Qt::LeftButton);
    // Undo is called while the channel is off, to show that it restores the values without
    // touching the used flag.
    editor.undo(2);
    EXPECT_EQ(editor.segment().colorIndex(2), opened.colorIndex(2));
    EXPECT_FALSE(editor.segment().channelUsed(2)) << "undo leaves the channel off";
    // Two toggles, three plus steps, one minus step, one more toggle and the undo make 8, so each
    // action signals once.
    EXPECT_EQ(changed.count(), 8);
}

// Value v lies at column v + 5; a channel that takes no part is a full red strip.
TEST(KIVSegmentView, ValuesLieAtTheirColumns)
{
    // The two ends of the value range land at columns 0 + 5 = 5 and 255 + 5 = 260.
    kiv::SegmentColorIndex ends;
    ends.set(0, true);
    ends.set(255, true);
    KIVSegmentView view;
    view.resize(270, 20);
    view.setSegmentColorIndex(ends);
    QImage strip = view.grab().toImage();
    // Column 6 stands for value 1, which is not set, so it gives the background to compare with.
    const QColor background = strip.pixelColor(6, 10);
    EXPECT_NE(strip.pixelColor(5, 10), background);
    EXPECT_NE(strip.pixelColor(260, 10), background);
    EXPECT_EQ(strip.pixelColor(100, 10), background);

    view.viewPixelValues(false);
    strip = view.grab().toImage();
    // Columns of set and unset values alike are red now, so the strip no longer shows the set.
    for (const int x : {5, 100, 260})
        EXPECT_EQ(strip.pixelColor(x, 10), QColor(Qt::red)) << x;
}

} // namespace

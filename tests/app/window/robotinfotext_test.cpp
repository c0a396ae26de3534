/*
 * Feeds sample robot texts to the parser and checks the name and version rows, the camera part, or
 * the unsplit text that comes back. The dialog is then built from such texts without being shown,
 * and its labels are read back.
 */
#include "infodialog.h"
#include "robotinfotext.h"

#include <QLabel>

#include <gtest/gtest.h>

using Rows = QList<QPair<QString, QString>>;

TEST(RobotInfoText, SplitsVersionsAndCameraOrKeepsTheTextWhole)
{
    struct Case
    {
        const char* text;
        Rows versions;
        const char* camera;
        // True when the text must come back unsplit; versions and camera are then not compared, so
        // camera may be null.
        bool whole;
    };
    const Case cases[] = {
        {"iod:411\ncamd:412\n----\ncam", {{"iod", "411"}, {"camd", "412"}}, "cam", false},
        {"a:1\n-\ncam", {{"a", "1"}}, "cam", false},                              // a single dash
        {"a:1:extra\nplain\n--\ncam", {{"a", "1"}, {"plain", ""}}, "cam", false}, // third field, no field
        {"\n\na:1\n\nb:2\n---\ncam", {{"a", "1"}, {"b", "2"}}, "cam", false},     // empty lines leave no rows
        {"a:1\n--\ncam\n--\nhidden", {{"a", "1"}}, "cam", false},                 // after a second separator
        {"a:1\ncam", {}, nullptr, true},                                          // no separator
        {"a:1---\ncam", {}, nullptr, true},                                       // dashes not on a line
        {"\n--\ncam", {}, nullptr, true},                                         // no version part
        {"a:1\n--\n", {}, nullptr, true},                                         // no camera part
        {"", {}, nullptr, true},
    };
    for (const Case& c : cases) {
        const RobotInfoText info = RobotInfoText::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(info.isTable(), !c.whole) << c.text;
        if (c.whole) {
            EXPECT_EQ(info.whole, QString::fromLatin1(c.text));
            continue;
        }
        EXPECT_EQ(info.versions, c.versions) << c.text;
        EXPECT_EQ(info.camera, QString::fromLatin1(c.camera)) << c.text;
    }
}

TEST(RobotInfoText, NotAvailableGivesTheTableOfAnUnknownRobot)
{
    const RobotInfoText info = RobotInfoText::parse("not available");
    // This text has no separator line, yet it must yield a table: five fixed rows and a camera
    // sentence.
    EXPECT_EQ(info.versions,
              Rows({{"iod", "411"}, {"camd", "411"}, {"serd", "411"}, {"com", "411"}, {"hardware", "1"}}));
    EXPECT_EQ(info.camera, "Info on camera not available.");
}

TEST(InfoDialog, ShowsTheRobotTextAsPlainText)
{
    InfoDialog table(nullptr, "iod:411\n--\n<b>cam</b>");
    QStringList texts;
    // The comparison below depends on the order of the labels among the dialog's children: name,
    // version, then camera.
    for (QLabel* label : table.findChildren<QLabel*>()) {
        texts << label->text();
        // text() returns the tags unchanged whatever the format, so only this check notices a
        // label that would render them as bold.
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    EXPECT_EQ(texts, QStringList({"iod", "411", "<b>cam</b>"}));
    EXPECT_EQ(table.minimumSize(), QSize(300, 200));
    InfoDialog whole(nullptr, "just a line");
    // Without a separator there are no rows, so one label holds everything.
    ASSERT_EQ(whole.findChildren<QLabel*>().size(), 1);
}

// The file format of the navigation block types (see support/blockfileformat.h).
#include "support/blockfileformat.h"

#include <gtest/gtest.h>

namespace {

using namespace fileformat;

// Lists the file format expected of the two navigation blocks, from type number and pictures to
// slots and parameter keys, and checks it in two ways. The shared suite runs once for each row,
// and a further test compares the whole table with the block types of the navigation folder.
const BlockFileFormat FORMATS[] = {
    {.mainType = 43,
     .mainName = "Position View",
     .subTypes = {{"Position View", "positionview.png"}},
     .left = {in("x actual"), in("y actual"), in("phi actual"), in("extern set")},
     .right = {out("x set"), out("y set"), out("phi set")},
     .top = {in("extern x"), in("extern y"), in("extern phi")},
     .params = {"TVMapBuilder_robotPhi", "TVMapBuilder_robotX", "TVMapBuilder_robotY", "TVMapBuilder_virtualRobotPhi",
                "TVMapBuilder_virtualRobotX", "TVMapBuilder_virtualRobotY", "background", "backgroundOffsetX",
                "backgroundOffsetY", "contentsX", "contentsY", "zoom"}},
    {.mainType = 47,
     .mainName = "PathDriver",
     .subTypes = {{"PathDriver", "pathdriver.png"}},
     .left = {in("x set"), in("y set"), in("phi set"), in("x actual"), in("y actual"), in("phi actual")},
     .right = {out("vx"), out("vy"), out("omega")},
     .params = {"i_ignore_angle", "i_ignore_distance", "ki", "ki_omega", "kp", "kp_omega", "max_acceleration",
                "omegamax", "vmax"}},
};

// The tests of this suite come from the shared header. A row added to the table is run without
// further code here, and testName supplies the name it is reported under.
INSTANTIATE_TEST_SUITE_P(Navigation, BlockFileFormats, ::testing::ValuesIn(FORMATS), testName);

// A navigation block added to the table without its file format above or without its pictures
// fails here, by name.
TEST(NavigationBlockTypes, EveryRowOfTheFolderHasItsFileFormatAndPictures)
{
    // The faults come back as a list of texts, empty when all is well, so one failure shows them
    // all, one to a line.
    const QStringList faults = fileFormatFaults(BlockFolder::Navigation, FORMATS, "tests/navigation/registry_test.cpp");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace

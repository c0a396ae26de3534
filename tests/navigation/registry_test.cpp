// The navigation block types as project files and the palette know them; a change here silently
// rewires users' files.
#include "blocktypetable.h"
#include "mapbuilder.h"
#include "pathdriver.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

namespace {

QString describe(const NodeDescriptor& d)
{
    QString text = QStringLiteral("%1 %2 [%3] \"%4\" %5")
                       .arg(d.getMainType())
                       .arg(d.getParentTypes())
                       .arg(d.getMainName(), d.getSubName(0), d.getSubIconFile(0));
    const std::pair<SlotPosition_t::slotposition_t, const char*> sides[] = {{SlotPosition_t::LEFT, "L"},
                                                                            {SlotPosition_t::RIGHT, "R"},
                                                                            {SlotPosition_t::TOP, "T"},
                                                                            {SlotPosition_t::BOTTOM, "B"}};
    for (const auto& [side, label] : sides) {
        for (unsigned i = 0; i < d.numSlots(side); ++i) {
            const SlotDescriptor& s = d.getSlot(side, i);
            text += QStringLiteral(" %1%2:%3").arg(label, s.direction == IoDir_t::INPUT ? "<" : ">", s.name(0));
        }
    }
    return text;
}

const std::pair<NodeDescriptor (*)(), const char*> ROWS[] = {
    {&MapBuilder::descriptor,
     "43 5 [Position View] \"Position View\" positionview.png L<:x actual L<:y actual L<:phi actual "
     "L<:extern set R>:x set R>:y set R>:phi set T<:extern x T<:extern y T<:extern phi"},
    {&PathDriver::descriptor,
     "47 5 [PathDriver] \"PathDriver\" pathdriver.png L<:x set L<:y set L<:phi set L<:x actual L<:y actual "
     "L<:phi actual R>:vx R>:vy R>:omega"},
};

TEST(NavigationBlockTypes, PalettePageAndFileFormat)
{
    const QList<NodeDescriptor> page = libraryPageTypes(LibraryPage::Navigation);
    ASSERT_EQ(page.size(), int(std::size(ROWS)));
    for (int i = 0; i < page.size(); ++i) {
        EXPECT_EQ(describe(page[i]).toStdString(), ROWS[i].second);
        EXPECT_EQ(describe(ROWS[i].first()).toStdString(), ROWS[i].second);
    }
}

// A navigation block added to the table without its file format above or without its pictures
// fails here, by name.
TEST(NavigationBlockTypes, EveryRowOfTheFolderHasItsFileFormatAndPictures)
{
    QMap<unsigned short, QString> described;
    for (const auto& [descriptor, text] : ROWS)
        described.insert(descriptor().getMainType(), descriptor().getMainName());
    const QStringList faults =
        blockTypeFaults(BlockFolder::Navigation, described, "tests/navigation/registry_test.cpp");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(NavigationBlockTypes, RegistryCreatesEachTypeWithItsParameters)
{
    registerBlockTypes();
    BlockHarness h;
    const std::pair<unsigned short, QStringList> rows[] = {
        {43,
         {"TVMapBuilder_robotPhi", "TVMapBuilder_robotX", "TVMapBuilder_robotY", "TVMapBuilder_virtualRobotPhi",
          "TVMapBuilder_virtualRobotX", "TVMapBuilder_virtualRobotY", "background", "backgroundOffsetX",
          "backgroundOffsetY", "contentsX", "contentsY", "zoom"}},
        {47,
         {"i_ignore_angle", "i_ignore_distance", "ki", "ki_omega", "kp", "kp_omega", "max_acceleration", "omegamax",
          "vmax"}}};
    for (const auto& [type, keys] : rows) {
        StateNode* node = h.add(type);
        ASSERT_NE(node, nullptr) << type;
        EXPECT_EQ(node->saveParams().keys(), keys) << type;
    }
}

} // namespace

/*
 * Checks how the distance block turns its sensor number into a reading and a heading, and how that
 * number is set, saved and listed. The fixture gives each of the robot's readings a different
 * value, so a wrong index shows in the output.
 */
#include "blocktypetable.h"
#include "distance.h"
#include "recordingrobot.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

namespace {

class DistanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerBlockTypes();
        block = h.add<Distance>();
        for (unsigned n = 0; n < robot.distances.size(); ++n)
            robot.distances[n] = 0.25f * float(n + 1);
    }

    BlockHarness h;
    RecordingRobot robot;
    Distance* block = nullptr;
};

TEST_F(DistanceTest, SensorNumberPicksReadingAndHeading)
{
    h.step(); // a new block: no sensor, heading 0
    EXPECT_EQ(BlockHarness::output(block, 0), 0.0f);
    EXPECT_EQ(BlockHarness::output(block, 1), 0.0f);
    const struct
    {
        unsigned sensor;
        float value, heading;
    } cases[] = {{1, 0.5f, 0}, {3, 1.0f, 80}, {9, 2.5f, 320}, {0, 0, -40}, {12, 0, 440}};
    // Sensor k reads entry k, 0.25 * (k + 1), with heading 40 * (k - 1): 3 gives 1.0 and 80.
    // Numbers 0 and 12 read 0, yet their headings follow the formula without wrapping, to -40 and
    // 440.
    for (const auto& c : cases) {
        block->setDistance(c.sensor);
        h.step();
        EXPECT_EQ(BlockHarness::output(block, 0), c.value) << c.sensor;
        EXPECT_EQ(BlockHarness::output(block, 1), c.heading) << c.sensor;
    }
}

TEST_F(DistanceTest, ParameterAndChoices)
{
    block->setParams({{"distance", "4"}});
    EXPECT_EQ(block->sensor(), 4u);
    block->setParams({{"distance", "four"}});
    block->setParams({{"distance", "-2"}});
    block->setParams({});
    EXPECT_EQ(block->sensor(), 4u);
    EXPECT_EQ(block->saveParams(), (QMap<QString, QString>{{"distance", "4"}}));
    const QStringList choices = Distance::choices(robot.numDistanceSensors());
    // The blank and nine sensors; the texts count from 1, so a list index equals the sensor
    // number.
    EXPECT_EQ(choices.size(), 10);
    EXPECT_EQ(choices.first(), " --- ");
    EXPECT_EQ(choices.at(1), "Distance 1");
}

} // namespace

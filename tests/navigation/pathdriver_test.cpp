// The path driver's control law, its moving window and its coefficient spin box.
#include "blocktypetable.h"
#include "constantspinbox.h"
#include "meanbuffer.h"
#include "pathdriver.h"
#include "support/blockharness.h"

#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Runs the path driver cycle by cycle with constant inputs and compares its speed commands with
// sequences worked out by hand. The driver carries its last command and its error windows from one
// cycle to the next, so tests stop the harness before a fresh sequence. The helpers are tested
// alone afterwards: the angle wrapping, the reading of parameters, the window that keeps a running
// sum, and the spin box that shows thousandths.
struct Command
{
    float vx, vy, omega;
};

class PathDriverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerBlockTypes();
        driver = h.add<PathDriver>();
    }
    // Set pose and actual pose held constant; the command after each of the cycles.
    std::vector<Command> run(std::array<float, 6> inputs, int cycles)
    {
        // The first three inputs are the set pose x, y and phi, the last three the actual pose in
        // the same order.
        for (unsigned i = 0; i < 6; ++i)
            BlockHarness::setInput(driver, i, inputs[i]);
        std::vector<Command> out;
        for (int i = 0; i < cycles; ++i) {
            h.step();
            out.push_back(
                {BlockHarness::output(driver, 0), BlockHarness::output(driver, 1), BlockHarness::output(driver, 2)});
        }
        return out;
    }

    BlockHarness h;
    PathDriver* driver = nullptr;
};

TEST_F(PathDriverTest, SequencesFromAStandingStart)
{
    struct Case
    {
        const char* name;
        std::array<float, 6> inputs;
        std::vector<Command> expected;
    };
    // Speed climbs by 50 a cycle on each axis, until the straight run meets the limit of 400 in
    // its eighth cycle. The turn is 0.9 times the heading error: 45 gives 40.5 and -90 gives -81.
    // An error of 190 is first wrapped to -170, and the resulting -153 is held at -120.
    const Case cases[] = {
        {"straight",
         {1000, 0, 0, 0, 0, 0},
         {{50, 0, 0},
          {100, 0, 0},
          {150, 0, 0},
          {200, 0, 0},
          {250, 0, 0},
          {300, 0, 0},
          {350, 0, 0},
          {400, 0, 0},
          {400, 0, 0}}},
        {"heading 90, target ahead",
         {0, 100, 0, 0, 0, 90},
         {{50, 0, -81},
          {100, 0, -81},
          {150, 0, -81},
          {200, 0, -81},
          {250, 0, -81},
          {300, 0, -81},
          {350, 0, -81},
          {360, 0, -81},
          {360, 0, -81}}},
        {"diagonal", {100, 100, 45, 0, 0, 0}, {{50, 50, 40.5f}, {100, 100, 40.5f}, {150, 150, 40.5f}}},
        {"heading error 190 turns the short way", {0, 0, 190, 0, 0, 0}, {{0, 0, -120}}},
        {"heading error -190 turns the short way", {0, 0, 0, 0, 0, 190}, {{0, 0, 120}}},
    };
    for (const Case& c : cases) {
        // The next step then starts the block anew. Without this, a case would go on from the
        // speed the one before had reached.
        h.stop();
        const std::vector<Command> got = run(c.inputs, int(c.expected.size()));
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].vx, c.expected[i].vx, 1e-3) << c.name << " cycle " << i + 1;
            EXPECT_NEAR(got[i].vy, c.expected[i].vy, 1e-3) << c.name << " cycle " << i + 1;
            EXPECT_NEAR(got[i].omega, c.expected[i].omega, 1e-3) << c.name << " cycle " << i + 1;
        }
    }
}

// 0.01 x 2 x n + 0.9 x 2 after n cycles, until the window of 100 is full.
TEST_F(PathDriverTest, HeadingIntegralGrowsOverItsWindow)
{
    // After 50 cycles the turn is 0.02 x 50 + 1.8 = 2.8. From cycle 100 on, each new error of 2
    // pushes out an equal old one, and the turn stays at 3.8.
    const std::vector<Command> got = run({0, 0, 2, 0, 0, 0}, 120);
    for (int n : {1, 2, 50, 99, 100, 101, 120})
        EXPECT_NEAR(got[size_t(n - 1)].omega, 0.02f * float(std::min(n, 100)) + 1.8f, 1e-3) << n;
}

// Errors equal to the limits keep integrating; only larger ones clear the windows.
TEST_F(PathDriverTest, IntegralLimitsIncludeTheirBoundary)
{
    // With a large acceleration limit and no proportional parts, the command consists of the
    // integral parts alone.
    driver->setMaxAcceleration(1000);
    driver->setKp(0);
    driver->setKpOmega(0);
    const std::vector<Command> at = run({50, 0, 3, 0, 0, 0}, 2);
    // Two cycles at the limits of 50 and 3 give 0.01 x 100 = 1 and 0.01 x 6 = 0.06.
    EXPECT_NEAR(at[1].vx, 1.0f, 1e-4);
    EXPECT_NEAR(at[1].omega, 0.06f, 1e-5);
    h.stop();
    const std::vector<Command> beyond = run({50.5f, 0, 3.5f, 0, 0, 0}, 2);
    EXPECT_EQ(beyond[1].vx, 0.0f);
    EXPECT_EQ(beyond[1].omega, 0.0f);
}

// The error sums are turned into the robot's frame: an error straight ahead of the robot builds up
// forward speed only, whichever way the robot faces.
TEST_F(PathDriverTest, IntegralPushesTowardTheTargetAtAnyHeading)
{
    driver->setKp(0);
    const float heading[] = {0, 90, 180, -90, 30};
    for (float phi : heading) {
        h.stop();
        const float rad = phi * float(M_PI) / 180.0f;
        // The target lies 40 ahead, within the integral limit of 50, and adds 0.01 x 40 = 0.4 a
        // cycle. Set and actual heading are equal, so no turn mixes in. At 90 degrees the error is
        // all in world y and must still come out as vx.
        const std::vector<Command> got = run({40 * std::cos(rad), 40 * std::sin(rad), phi, 0, 0, phi}, 3);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].vx, 0.4f * float(i + 1), 1e-3) << phi << " cycle " << i + 1;
            EXPECT_NEAR(got[i].vy, 0.0f, 1e-3) << phi << " cycle " << i + 1;
        }
    }
}

TEST_F(PathDriverTest, StartClearsTheCommandAndTheWindows)
{
    // Both errors are within the integral limits, so the windows and the command are filled before
    // the stop. With zero errors afterwards, anything but zero would be left over from this run.
    run({0, 30, 2, 0, 0, 0}, 10);
    h.stop();
    const std::vector<Command> again = run({0, 0, 0, 0, 0, 0}, 1);
    EXPECT_EQ(again[0].vx, 0.0f);
    EXPECT_EQ(again[0].vy, 0.0f);
    EXPECT_EQ(again[0].omega, 0.0f);
}

TEST(PathDriverAngle, WrapsByWholeTurnsKeepingBothEnds)
{
    // An angle already at 180 or -180 stays as it is, and 541 loses two turns to become -179. For
    // the huge value the expected result is worked out with fmod.
    const std::pair<double, double> cases[] = {
        {190, -170},  {-190, 170}, {180, 180},
        {-180, -180}, {540, 180},  {-540, -180},
        {541, -179},  {0, 0},      {1e12 + 10, std::fmod(1e12 + 10 - 180, 360) - 180}};
    for (const auto& [in, out] : cases)
        EXPECT_DOUBLE_EQ(PathDriver::wrappedAngle(in), out) << in;
    EXPECT_TRUE(std::isnan(PathDriver::wrappedAngle(std::numeric_limits<double>::infinity())))
        << "an infinite heading must not hold the program thread";
}

TEST(PathDriverParams, UnreadableTextsKeepTheSettings)
{
    BlockHarness h;
    registerBlockTypes();
    auto* driver = h.add<PathDriver>();
    // The two readable texts are taken over, while "x" and the empty text leave ki at 10 and
    // omegamax at 120.
    driver->setParams({{"kp", "2000"}, {"vmax", "250.5"}, {"ki", "x"}, {"omegamax", ""}});
    const PathDriver::Settings s = driver->settings();
    EXPECT_EQ(s.kp, 2000);
    EXPECT_EQ(s.vMax, 250.5f);
    EXPECT_EQ(s.ki, 10);
    EXPECT_EQ(s.omegaMax, 120.0f);
    const QMap<QString, QString> saved = driver->saveParams();
    EXPECT_EQ(saved.value("vmax"), "250.5");
    EXPECT_EQ(saved.value("kp"), "2000");
    EXPECT_EQ(saved.size(), 9);
}

TEST(MeanBuffer, DropsTheOldestValueOnceFull)
{
    // The window starts out full, with three values of 1, so its sum is 3 before anything is
    // added.
    MeanBuffer<float> window(3, 1.0f);
    EXPECT_EQ(window.sum(), 3.0f);
    for (float v : {10.0f, 20.0f, 30.0f})
        window.add(v);
    EXPECT_EQ(window.sum(), 60.0f);
    window.add(40.0f);
    // 40 pushes out the 10, which leaves 20 + 30 + 40.
    EXPECT_EQ(window.sum(), 90.0f);
    window.reset(0.0f);
    EXPECT_EQ(window.sum(), 0.0f);
}

TEST(ConstantSpinBox, ShowsAndReadsThousandths)
{
    ConstantSpinBox box;
    for (const auto& [value, text] : {std::pair{900, "0.900"}, {10, "0.010"}, {1000, "1.000"}, {0, "0.000"}}) {
        box.setValue(value);
        EXPECT_EQ(box.text(), QString::fromLatin1(text));
    }
    auto* edit = box.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    // 1.5 is held at the top of the box, 1000, and 0.0005 is cut to 0 rather than rounded up to
    // one thousandth.
    const std::pair<const char*, int> typed[] = {
        {"0.9", 900}, {"0.900", 900}, {"1.5", 1000}, {"0.0005", 0}, {".25", 250}};
    for (const auto& [text, value] : typed) {
        // 500 is none of the expected values, so a text that was not taken over cannot pass.
        box.setValue(500);
        edit->setText(QString::fromLatin1(text));
        // Makes the box read the text put into its line edit, as it would when the user finishes
        // typing.
        box.interpretText();
        EXPECT_EQ(box.value(), value) << text;
    }
    // The conversion itself knows nothing of the box's range: it passes negative values, gives 0
    // for unreadable text and stops at the largest int instead of overflowing.
    EXPECT_EQ(ConstantSpinBox::thousandths("abc"), 0);
    EXPECT_EQ(ConstantSpinBox::thousandths("-0.5"), -500);
    EXPECT_EQ(ConstantSpinBox::thousandths("99999999999"), std::numeric_limits<int>::max());
}

} // namespace

/*
 * Checks the LED meter alone, then the whole game window driven by key events. The window fixture
 * first points the application directory at a folder without the sound back end, then builds the
 * window and a probe on its view. Keys go straight to the window, and frames() advances the view
 * by hand, so no event loop is needed. Where only the window's bookkeeping matters, the tests emit
 * the view's signals themselves instead of playing until they occur.
 */
#include "asteroidsprobe.h"
#include "core/tesview.h"
#include "kaledmeter.h"
#include "kasttoplevel.h"

#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(KALedMeter, LitLedsAndTheirColours)
{
    KALedMeter meter;
    meter.setRange(1000);
    meter.addColorRange(10, Qt::darkRed);
    meter.addColorRange(20, QColor(160, 96, 0));
    meter.addColorRange(70, Qt::darkGreen);
    meter.setCount(40);
    // With 40 LEDs over 1000, each stands for 25 and a started step lights its LED: 975 / 25 is
    // 39, and 976 already lights the 40th. Values outside the range are clamped.
    for (auto [value, lit] : {std::pair{1, 1}, {975, 39}, {976, 40}, {1000, 40}, {5000, 40}, {0, 0}, {-7, 0}}) {
        meter.setValue(value);
        EXPECT_EQ(meter.litLeds(), lit) << value;
    }
    EXPECT_EQ(meter.value(), 0);
    // Ranges are percentages of the LEDs, added up: 10% of 40 ends at 4, and 20% more ends at 12.
    // The LED at each end still has the lower colour, so 5 and 13 are the first of the next.
    for (auto [led, colour] : {std::pair{0, QColor(Qt::darkRed)},
                               {4, QColor(Qt::darkRed)},
                               {5, QColor(160, 96, 0)},
                               {12, QColor(160, 96, 0)},
                               {13, QColor(Qt::darkGreen)},
                               {39, QColor(Qt::darkGreen)}})
        EXPECT_EQ(meter.ledColour(led), colour) << led;

    KALedMeter tiny; // fewer steps than LEDs
    // In whole numbers 1 / 20 is 0, so a step computed that way could not be divided by. The
    // single value must light all 20 LEDs.
    tiny.setRange(1);
    tiny.setValue(0);
    EXPECT_EQ(tiny.litLeds(), 0);
    tiny.setValue(1);
    EXPECT_EQ(tiny.litLeds(), 20);
}

namespace {

// The executable's directory as a machine without the sound back end has it: the sound files are
// there, the module that plays them is not.
class SoundsWithoutBackEnd
{
public:
    SoundsWithoutBackEnd() : m_saved(TesView::APPDIR)
    {
        for (const char* name : {"/g1.est", "/g2.est", "/g3.est"})
            QFile::copy(QLatin1String(TESVIEW_BIN_DIR) + QLatin1String(name), m_dir.path() + QLatin1String(name));
        TesView::APPDIR = m_dir.path();
    }
    // Runs before m_dir deletes its folder, so the application directory never names a folder that
    // is gone.
    ~SoundsWithoutBackEnd() { TesView::APPDIR = m_saved; }

private:
    QTemporaryDir m_dir;
    QString m_saved;
};

class AsteroidsWindow : public ::testing::Test
{
protected:
    // sendEvent delivers at once and does not take ownership, so events on the stack will do.
    void key(Qt::Key k, bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(), autoRepeat);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &press);
        QCoreApplication::sendEvent(&window, &release);
    }
    // Sends no release, so the game goes on seeing the key as down in the frames that follow.
    void hold(Qt::Key k, bool autoRepeat = false)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&window, &press);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            window.view()->advanceFrame();
    }
    QString text() const { return window.view()->textItem()->text(); }

    // Must stay ahead of the window, which is then built with the changed directory and destroyed
    // before the old one is restored.
    SoundsWithoutBackEnd sounds;
    KAstTopLevel window;
    KAsteroidsViewProbe probe{*window.view()};
};

} // namespace

TEST_F(AsteroidsWindow, KeysDoNothingBeforeNewGame)
{
    EXPECT_EQ(text(), "Press N to start playing");
    hold(Qt::Key_Space);
    hold(Qt::Key_Up);
    key(Qt::Key_L);
    frames(20);
    EXPECT_FALSE(probe.ship()->isVisible());
    EXPECT_EQ(probe.missiles(), 0u);
    EXPECT_EQ(window.score(), 0);

    key(Qt::Key_N);
    EXPECT_TRUE(probe.ship()->isVisible());
    EXPECT_EQ(probe.rocks(), 1u);
    hold(Qt::Key_Space, true); // a repeated press is not a press
    frames(1);
    // Also shows that the Space held before the game began left no shot pending.
    EXPECT_EQ(probe.missiles(), 0u);
    hold(Qt::Key_Space);
    frames(1);
    EXPECT_EQ(probe.missiles(), 1u);
}

TEST_F(AsteroidsWindow, WithoutTheSoundBackEndTheGamePlaysSilently)
{
    // Compared by class name, so the test needs no header of the sound module.
    for (const QObject* child : window.findChildren<QObject*>())
        EXPECT_STRNE(child->metaObject()->className(), "QSoundEffect");
    key(Qt::Key_N);
    hold(Qt::Key_Space);
    frames(1);
    EXPECT_EQ(probe.missiles(), 1u);
}

TEST_F(AsteroidsWindow, WavesFollowTheLevelTable)
{
    key(Qt::Key_N);
    EXPECT_EQ(probe.rocks(), 1u);
    EXPECT_DOUBLE_EQ(probe.rockSpeed(), 0.4);
    const struct
    {
        int wave, rocks;
        double speed;
        int levelShown;
    } waves[] = {{2, 1, 0.4, 2}, {3, 1, 0.6, 3}, {4, 2, 0.5, 4}, {16, 5, 1.0, 16}, {17, 5, 1.0, 16}, {30, 5, 1.0, 16}};
    int wave = 1;
    // Each row is checked after all waves up to it have been started in turn. The level shown
    // stops at 16, however many waves follow.
    for (const auto& w : waves) {
        for (; wave < w.wave; ++wave) {
            size_t before = probe.rocks();
            // Emitted by hand with the old rocks still in the field, so a wave's rocks are the
            // increase in the count, not the total.
            emit window.view()->rocksRemoved();
            // A new wave takes the table entry before the level then shown: going from wave 3 to 4
            // uses entry 2 and shows level 4. From wave 16 on, entry 14 is used again.
            EXPECT_EQ(probe.rocks() - before, static_cast<size_t>(KAstTopLevel::levels[std::min(wave - 1, 14)].rocks));
        }
        EXPECT_DOUBLE_EQ(probe.rockSpeed(), w.speed) << w.wave;
        EXPECT_EQ(window.levelIndex() + 1, w.levelShown) << w.wave;
    }
}

TEST_F(AsteroidsWindow, LaunchOnlyWhileWaitingAndGameOverAfterThreeShips)
{
    key(Qt::Key_N);
    key(Qt::Key_L); // the ship is alive
    EXPECT_FALSE(window.waitingForLaunch());
    // The first two losses wait for L; the third ends the game, and L then does nothing.
    for (int ship = 1; ship <= 3; ++ship) {
        emit window.view()->shipKilled();
        if (ship < 3) {
            EXPECT_TRUE(window.waitingForLaunch());
            EXPECT_EQ(text(), "Ship Destroyed. Press L to launch.");
            key(Qt::Key_L);
            EXPECT_FALSE(window.waitingForLaunch());
        }
    }
    EXPECT_EQ(window.shipsRemaining(), 0);
    EXPECT_EQ(text(), "Game Over.   Press N for a new game.");
    key(Qt::Key_L);
    EXPECT_FALSE(window.waitingForLaunch());

    key(Qt::Key_N);
    EXPECT_EQ(window.shipsRemaining(), 3);
    EXPECT_EQ(window.score(), 0);
}

TEST_F(AsteroidsWindow, AMissileBreaksALargeRockForFortyPoints)
{
    key(Qt::Key_N);
    // The large rock's centre is 20 in from its corner, so it lies 60 ahead in the line of fire.
    probe.addRock(KRock::Large, probe.shipCentre() + QPointF(40, -20)); // ahead, clear of the shield
    hold(Qt::Key_Space);
    frames(5);
    EXPECT_EQ(probe.rocksOfKind(KRock::Medium), 4);
    EXPECT_EQ(window.score(), 40);
    // One missile counts as one hit, although the rock leaves four pieces.
    EXPECT_EQ(window.view()->hits(), 1);
}

/*
 * Checks GameRandom against the C library's rand() and the rules of the asteroids field frame by
 * frame. A field test starts from SetUp, which sizes the view and begins a game, then puts rocks,
 * powerups or counts in place through the probe. No event loop runs: time passes only when
 * frames() calls advanceFrame(), so a lifetime or a power cost is an exact number of frames.
 * Results are read from the view, the probe and signal spies, which must exist before the frame
 * whose signals they count.
 */
#include "asteroidsprobe.h"
#include "gamerandom.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(GameRandom, PlaysTheSequenceOfAnUnseededRand)
{
    std::srand(1); // the state rand() starts in
    GameRandom random;
    // Both generators advance once a pass, so the first difference ends the test with its index.
    // rand() keeps one state for the whole process, hence the reseeding above.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(random.next(), std::rand()) << i;
}

namespace {

class AsteroidsField : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running on a view that did not
        // initialise.
        ASSERT_TRUE(view.initialized());
        // The field inside this view is 640 by 440, the distances by which the wrap test expects
        // rocks to jump.
        view.resize(644, 444);
        view.newGame();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            view.advanceFrame();
    }

    KAsteroidsView view;
    // Declared after the view it refers to, as members are built in this order.
    KAsteroidsViewProbe probe{view};
};

} // namespace

TEST_F(AsteroidsField, NewShipShieldBearsOnlySmallRocks)
{
    view.newShip();
    QSignalSpy hits(&view, qOverload<int>(&KAsteroidsView::rockHit));
    QSignalSpy killed(&view, &KAsteroidsView::shipKilled);
    QSignalSpy cleared(&view, &KAsteroidsView::rocksRemoved);
    const QPointF c = probe.shipCentre();

    probe.addRock(KRock::Small, c + QPointF(22, -7)); // on the shield's rim, clear of the ship
    frames(1);
    EXPECT_EQ(hits.count(), 1);
    EXPECT_EQ(hits.at(0).at(0).toInt(), 2);
    EXPECT_EQ(cleared.count(), 1);
    // The 1 is the cost of the frame itself and the 28 that of the small rock: 971 is left. The
    // large rock in the next test costs 60 in the same way.
    EXPECT_EQ(view.power(), 1000 - 1 - 28);
    EXPECT_TRUE(probe.ship()->isVisible());

    probe.addRock(KRock::Large, c + QPointF(5, -20)); // on the rim and on the ship's nose
    frames(1);
    EXPECT_FALSE(probe.shieldOn());
    EXPECT_EQ(killed.count(), 1);
    EXPECT_FALSE(probe.ship()->isVisible());
    // The rock that killed the ship stays in the field, while the small one is gone.
    EXPECT_EQ(probe.rocks(), 1u);
}

TEST_F(AsteroidsField, FullShieldBreaksALargeRockForSixtyPower)
{
    view.newShip();
    probe.setShieldCount(5);
    QSignalSpy hits(&view, qOverload<int>(&KAsteroidsView::rockHit));
    // A rock's position is its top left corner, and a large one's centre lies 20 further each way.
    // This one is therefore centred 34 to the right of the ship, level with it.
    probe.addRock(KRock::Large, probe.shipCentre() + QPointF(14, -20));
    frames(1);
    EXPECT_EQ(view.power(), 1000 - 1 - 60);
    EXPECT_EQ(probe.rocksOfKind(KRock::Medium), 4);
    EXPECT_EQ(probe.rocksOfKind(KRock::Large), 0);
    // One broken large rock sends rockHit four times, as many times as there are medium pieces.
    EXPECT_EQ(hits.count(), 4);
    EXPECT_TRUE(probe.shieldOn());
}

TEST_F(AsteroidsField, MissileLivesFortyFramesAndShotsAreCapped)
{
    view.newShip();
    view.shoot(true);
    frames(1);
    view.shoot(false);
    ASSERT_EQ(probe.missiles(), 1u);
    // The missile appears in the first frame, still flies after 40 more and is gone in the next.
    frames(40);
    EXPECT_EQ(probe.missiles(), 1u);
    frames(1);
    EXPECT_EQ(probe.missiles(), 0u);

    // The cap is the shoot count plus two: 2 for none, 7 for five.
    for (auto [shootCount, most] : {std::pair{0, 2u}, {5, 7u}}) {
        probe.setShootCount(shootCount);
        view.shoot(true);
        size_t flying = 0;
        // Firing goes on for longer than a missile lives, so the peak is the cap and not the start
        // of the burst.
        for (int i = 0; i < 60; ++i) {
            frames(1);
            flying = std::max(flying, probe.missiles());
        }
        view.shoot(false);
        // Long enough for the last missiles to expire, so none is counted in the next case.
        frames(45);
        EXPECT_EQ(flying, most) << shootCount;
    }
}

TEST_F(AsteroidsField, PowerupsExpireVanishOnTheShieldAndAreCollectedByTheShip)
{
    probe.addPowerup(KPowerup::Energy, QPointF(20, 20));
    frames(500);
    EXPECT_EQ(probe.powerups(), 1u);
    frames(1);
    EXPECT_EQ(probe.powerups(), 0u);

    view.newShip();
    const QPointF c = probe.shipCentre();
    probe.addPowerup(KPowerup::Shield, c + QPointF(14, -10));
    frames(1);
    EXPECT_EQ(probe.powerups(), 0u);
    EXPECT_EQ(view.shieldCount(), 1);

    // With the start shield up, a powerup would meet the shield before the ship.
    view.hideShield();
    // Six are taken but the count stops at 5; the sixth disappears all the same.
    for (int i = 0; i < 6; ++i) {
        probe.addPowerup(KPowerup::Brake, probe.shipCentre() - QPointF(10, 10));
        frames(1);
    }
    EXPECT_EQ(probe.powerups(), 0u);
    EXPECT_EQ(view.brakeCount(), 5);
}

TEST_F(AsteroidsField, RocksWrapByTheirCentre)
{
    const struct
    {
        QPointF from, to;
    } cases[] = {
        {{630, 100}, {-10, 100}},                           // centre 650 beyond the right edge
        {{-25, 100}, {615, 100}},                           // centre -5
        {{100, 425}, {100, -15}},                           // centre 445 below the bottom
        {{100, -21}, {100, 419}}, {{620, 100}, {620, 100}}, // centre exactly on the edge stays
    };
    // The rocks do not move by themselves, so one frame shows the wrap alone: from x 630 the
    // centre is at 650, and 630 - 640 gives -10.
    for (const auto& c : cases) {
        KRock* rock = probe.addRock(KRock::Large, c.from);
        frames(1);
        EXPECT_EQ(rock->pos(), c.to) << c.from.x() << "," << c.from.y();
    }
}

TEST_F(AsteroidsField, BrakeNeedsAPowerupThenTurnsAndStopsDead)
{
    view.newShip();
    view.hideShield();
    probe.setShipVelocity(5, 1);
    view.brake(true);
    EXPECT_FALSE(probe.brakeOn());

    probe.setBrakeCount(1);
    view.brake(true);
    int frame = 0;
    // The bound of 300 frames turns a brake that never ends into a failure instead of a hang.
    while (probe.brakeOn() && frame++ < 300)
        frames(1);
    EXPECT_FALSE(probe.brakeOn());
    EXPECT_EQ(probe.shipVelocity(), QPointF(0, 0));
    EXPECT_EQ(probe.ship()->xVelocity(), 0);
    EXPECT_LT(view.power(), 1000);
}

TEST_F(AsteroidsField, ThrustStopsShortOfTwelvePerAxisAndNeedsPower)
{
    view.newShip();
    // A raised shield would drain power too and spoil the count below, where 100 frames of thrust
    // cost 100.
    view.hideShield();
    view.thrust(true);
    frames(100);
    EXPECT_DOUBLE_EQ(probe.shipVelocity().x(), 11.75);
    view.thrust(false);
    frames(900); // nothing drains power while drifting
    EXPECT_EQ(view.power(), 900);
}

TEST_F(AsteroidsField, ReleasingShieldEndsTheStartShieldAndAnEmptyTankOnlyFires)
{
    view.newShip();
    view.setShield(true);
    view.setShield(false); // within the first second
    EXPECT_EQ(view.shieldCount(), 0);
    EXPECT_FALSE(probe.shieldOn());
    frames(1);
    EXPECT_FALSE(probe.shield()->isVisible());

    view.thrust(true);
    // At one unit a frame this empties the full tank of 1000.
    frames(1000);
    ASSERT_EQ(view.power(), 0);
    view.thrust(false);
    // Pressed afresh, so that the thrust is asked for with the tank already empty.
    view.thrust(true);
    const QPointF speed = probe.shipVelocity();
    frames(5);
    EXPECT_EQ(probe.shipVelocity(), speed);
    // Shields are in hand, so only the missing power can keep the shield down.
    probe.setShieldCount(3);
    view.setShield(true);
    EXPECT_FALSE(probe.shieldOn());
    view.shoot(true);
    frames(1);
    EXPECT_EQ(probe.missiles(), 1u);
}

/*
 * Wraps an existing game view by reference and works directly on its members, so a test can
 * arrange a scene, let the game run and read the outcome. Added sprites join the view's own lists,
 * which own them; the test only borrows a pointer. Queries read the view's present state, as
 * nothing is cached here.
 */
#pragma once

#include "kasteroidsview.h"
#include "kmissile.h"
#include "kpowerup.h"
#include "krock.h"
#include "kshield.h"

// Reaches into the field to set up a scene: rocks and power-ups where a test wants them, and the
// counts that only collected power-ups would otherwise raise.
class KAsteroidsViewProbe
{
public:
    explicit KAsteroidsViewProbe(KAsteroidsView& view) : v(view) {}

    // The pointer is taken from the list after the move, since rock is empty by then. It is valid
    // only while the view keeps that rock.
    KRock* addRock(int kind, QPointF at, QPointF velocity = {})
    {
        auto rock = std::make_unique<KRock>(v.animation(kind), v.m_scene.get(), kind, 0, 1);
        rock->setPos(at);
        rock->setVelocity(velocity.x(), velocity.y());
        rock->show();
        v.m_rocks.push_back(std::move(rock));
        return v.m_rocks.back().get();
    }
    KPowerup* addPowerup(int kind, QPointF at)
    {
        auto up = std::make_unique<KPowerup>(v.animation(kind), v.m_scene.get(), kind);
        up->setPos(at);
        up->show();
        v.m_powerups.push_back(std::move(up));
        return v.m_powerups.back().get();
    }
    size_t rocks() const { return v.m_rocks.size(); }
    int rocksOfKind(int kind) const
    {
        int n = 0;
        for (const auto& r : v.m_rocks)
            n += r->rtti() == kind ? 1 : 0;
        return n;
    }
    size_t missiles() const { return v.m_missiles.size(); }
    size_t powerups() const { return v.m_powerups.size(); }
    double rockSpeed() const { return v.m_rockSpeed; }
    KSprite* ship() const { return v.m_ship.get(); }
    KShield* shield() const { return v.m_shield.get(); }
    // The centre of the ship's picture.
    QPointF shipCentre() const { return v.m_ship->pos() + QPointF(21, 21); }
    bool shieldOn() const { return v.m_shieldOn; }
    bool brakeOn() const { return v.m_brakeOn; }
    void setShieldCount(int n) { v.m_shieldCount = n; }
    void setBrakeCount(int n) { v.m_brakeCount = n; }
    void setShootCount(int n) { v.m_shootCount = n; }
    // The view holds the ship's velocity apart from the sprite's, so both are set to keep them in
    // agreement. shipVelocity reads back the view's pair.
    void setShipVelocity(double vx, double vy)
    {
        v.m_vx = vx;
        v.m_vy = vy;
        v.m_ship->setVelocity(vx, vy);
    }
    QPointF shipVelocity() const { return {v.m_vx, v.m_vy}; }

private:
    // Not owned: the view must outlive the probe.
    KAsteroidsView& v;
};

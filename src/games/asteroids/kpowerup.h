#pragma once

#include "ksprite.h"

// A power-up left by a hit rock; it drifts for 500 frames.
class KPowerup : public KSprite
{
public:
    enum Kind { Energy = 1310, Brake = 1312, Shield = 1313, Shoot = 1314 };

    KPowerup(const SpriteAnimation* animation, QGraphicsScene* scene, int kind)
        : KSprite(animation, scene), m_kind(kind)
    {}

    int rtti() const override { return m_kind; }
    void growOlder() { ++m_age; }
    bool expired() const { return m_age > 500; }
    int age() const { return m_age; }

private:
    int m_age = 0;
    int m_kind;
};

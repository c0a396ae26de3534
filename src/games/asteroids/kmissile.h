/*
 * Gives missiles a lifetime counted by growOlder(): expired() is still false at age 40 and true at
 * 41.
 */
#pragma once

#include "ksprite.h"

// A missile; it flies for 40 frames.
class KMissile : public KSprite
{
public:
    static constexpr int RTTI = 1030;
    using KSprite::KSprite;

    int rtti() const override { return RTTI; }
    void growOlder() { ++m_age; }
    bool expired() const { return m_age > 40; }

private:
    int m_age = 0;
};

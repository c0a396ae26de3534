#pragma once

#include "ksprite.h"

// A glowing piece of an exploded ship, alive for the frames its death sets.
class KBit : public KSprite
{
public:
    static constexpr int RTTI = 1040;
    using KSprite::KSprite;

    int rtti() const override { return RTTI; }
    void setDeath(int frames) { m_life = frames; }
    void growOlder() { --m_life; }
    bool expired() const { return m_life <= 0; }

private:
    int m_life = 7;
};

#pragma once

#include "ksprite.h"

// The ship's shield, drawn around the ship.
class KShield : public KSprite
{
public:
    static constexpr int RTTI = 1351;
    using KSprite::KSprite;

    int rtti() const override { return RTTI; }
};

#pragma once

#include "ksprite.h"

// A puff of the ship's exhaust; it lives for one frame.
class KExhaust : public KSprite
{
public:
    static constexpr int RTTI = 1041;
    using KSprite::KSprite;

    int rtti() const override { return RTTI; }
};

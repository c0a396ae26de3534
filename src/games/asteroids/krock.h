#pragma once

#include "ksprite.h"

// A rock of one of the three sizes; it turns through its frames by its step, pausing skip frames
// between turns.
class KRock : public KSprite
{
public:
    enum Kind { Large = 1024, Medium = 1025, Small = 1026 };

    KRock(const SpriteAnimation* animation, QGraphicsScene* scene, int kind, int skip, int step);

    int rtti() const override { return m_kind; }
    void nextFrame();

private:
    int m_kind;
    int m_skip;
    int m_countdown;
    int m_step;
};

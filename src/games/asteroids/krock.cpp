/*
 * Turns a rock through its frames, forwards or backwards, with a countdown that spaces out the
 * turns.
 */
#include "krock.h"

#include <cstdlib>

KRock::KRock(const SpriteAnimation* animation, QGraphicsScene* scene, int kind, int skip, int step)
    : KSprite(animation, scene), m_kind(kind), m_skip(skip), m_countdown(skip), m_step(step)
{}

void KRock::nextFrame()
{
    if (m_countdown-- <= 0) {
        const int count = frameCount();
        // The added count keeps backward steps in range: with 8 frames, frame 0 and step -1 give
        // 7.
        setFrame(((frame() + m_step) % count + count) % count);
        m_countdown = std::abs(m_skip);
    }
}

/*
 * Places an animation's pictures on the scene and tests two sprites for contact. The animation is
 * borrowed and read on each frame change and collision test, so it has to outlive the sprite.
 */
#include "ksprite.h"

#include "spriteanimation.h"

#include <QGraphicsScene>

#include <algorithm>

KSprite::KSprite(const SpriteAnimation* animation, QGraphicsScene* scene) : m_animation(animation)
{
    setVisible(false);
    setFrame(0);
    if (scene)
        scene->addItem(this);
}

int KSprite::frameCount() const
{
    return m_animation->frameCount();
}

void KSprite::setFrame(int frame)
{
    // An out-of-range number leaves the current picture; this also lets the constructor ask for
    // frame 0 of an empty animation.
    if (frame < 0 || frame >= frameCount())
        return;
    m_frame = frame;
    setPixmap(m_animation->frame(frame));
}

void KSprite::setVelocity(double vx, double vy)
{
    m_vx = vx;
    m_vy = vy;
}

bool KSprite::collidesExactly(const KSprite& other) const
{
    if (!isVisible() || !other.isVisible())
        return false;
    const QPoint at(static_cast<int>(x()), static_cast<int>(y()));
    const QPoint otherAt(static_cast<int>(other.x()), static_cast<int>(other.y()));
    const QRect mine(at, pixmap().size());
    // Only the shared rectangle is searched: 20-pixel-wide sprites at x 10 and 25 share columns 25
    // to 29. Without overlap the rectangle is empty and the loops do not run.
    const QRect overlap = mine & QRect(otherAt, other.pixmap().size());
    for (int py = overlap.top(); py <= overlap.bottom(); ++py)
        for (int px = overlap.left(); px <= overlap.right(); ++px)
            if (m_animation->solid(m_frame, px - at.x(), py - at.y())
                && other.m_animation->solid(other.m_frame, px - otherAt.x(), py - otherAt.y()))
                return true;
    return false;
}

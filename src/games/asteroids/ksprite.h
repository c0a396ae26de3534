#pragma once

#include <QGraphicsPixmapItem>

class SpriteAnimation;

// A sprite of the asteroids field: a picture of an animation at its top-left corner, moving by its
// velocity (pixels per frame) once per frame. Created hidden.
class KSprite : public QGraphicsPixmapItem
{
public:
    KSprite(const SpriteAnimation* animation, QGraphicsScene* scene);

    // What the sprite is: rocks, missiles, bits, exhaust, power-ups and the shield each have their
    // own number; the ship has none.
    virtual int rtti() const { return 0; }
    int type() const override { return UserType + rtti(); }

    int frame() const { return m_frame; }
    int frameCount() const;
    void setFrame(int frame);
    // The following frame, back to the first after the last.
    void nextFrameCyclic() { setFrame((m_frame + 1) % frameCount()); }

    double xVelocity() const { return m_vx; }
    double yVelocity() const { return m_vy; }
    void setVelocity(double vx, double vy);
    void moveByVelocity() { moveBy(m_vx, m_vy); }

    // Pixel-exact: both sprites visible and a solid pixel of each in the same place.
    bool collidesExactly(const KSprite& other) const;

private:
    const SpriteAnimation* m_animation;
    int m_frame = 0;
    double m_vx = 0;
    double m_vy = 0;
};

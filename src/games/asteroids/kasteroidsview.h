/*
 * Declares the playing field as a widget that owns the scene, its sprites and the fuel, shot and
 * power-up counts, and leaves score, level and number of ships to its window. Control calls come
 * in from the window's keys, and advanceFrame() is the per-frame entry point. Events go out as
 * signals, after which the window reads the current values back through the getters. For a new
 * game the window calls newGame(), setRockSpeed(), addRocks() and newShip() in that order.
 */
#pragma once

#include "gamerandom.h"
#include "spriteanimation.h"

#include <QMap>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class KBit;
class KExhaust;
class KMissile;
class KPowerup;
class KRock;
class KShield;
class KSprite;
class QGraphicsScene;
class QGraphicsSimpleTextItem;
class QGraphicsView;

// The asteroids field: ship, rocks, missiles, explosion bits, exhaust and power-ups on a scene,
// animated every 33 ms. The window sets the controls from its keys and listens to the signals.
// GUI thread only.
class KAsteroidsView : public QWidget
{
    Q_OBJECT

public:
    explicit KAsteroidsView(QWidget* parent = nullptr);
    // Has to be defined where the sprite and scene classes are complete: they are only
    // forward-declared here, and the unique_ptr members need the full types to delete them.
    ~KAsteroidsView() override;

    bool initialized() const { return m_initialized; }
    void newGame();
    void newShip();
    void endGame() {}
    // Stores the speed and touches no rock, so the window calls it before addRocks() for each
    // wave.
    void setRockSpeed(double speed) { m_rockSpeed = speed; }
    void addRocks(int count);
    void showText(const QString& text, const QColor& colour, bool scroll = true);
    // Sets the text step and nothing else; the text item itself is not touched here, so it may
    // still be on show when this returns.
    void hideText() { m_textStep = -4; }
    void pause(bool p);

    void rotateLeft(bool on);
    void rotateRight(bool on);
    void thrust(bool on);
    void shoot(bool on);
    void teleport(bool on);
    void brake(bool on);
    void setShield(bool on);

    int shots() const { return m_shotsFired; }
    int hits() const { return m_shotsHit; }
    int power() const { return m_power; }
    int brakeCount() const { return m_brakeCount; }
    int shieldCount() const { return m_shieldCount; }
    int shootCount() const { return m_shootCount; }
    bool isPaused() const { return m_paused; }
    // The view keeps ownership; the pointer must not be deleted or kept beyond the view's life.
    QGraphicsSimpleTextItem* textItem() const { return m_textItem.get(); }

    // One frame of the game; the frame timer calls it every 33 ms.
    void advanceFrame();

signals:
    void shipKilled();
    // 0 large, 1 medium, 2 small: once for every fragment, once for a small rock.
    void rockHit(int size);
    // The window answers by moving up a level and adding the next wave of rocks.
    void rocksRemoved();
    // Carries no values: the window reads power() and the three power-up counters when it arrives.
    void updateVitals();
    void missileLaunched();

public slots:
    void hideShield();

protected:
    void timerEvent(QTimerEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class KAsteroidsViewProbe;

    bool readSprites();
    void reset();
    const SpriteAnimation* animation(int id) const;
    void wrapSprite(KSprite* sprite) const;
    void processMissiles();
    void processBits();
    void processShip();
    void processShield();
    void explodeShip();
    void turnShip();
    void processBrake(double c, double s);
    void processThrust(double c, double s);
    void fireMissile(double c, double s);
    void processPowerups();
    void collectPowerup(int kind);
    void processText();
    // Shares its name with the public signal, so connecting to the signal takes qOverload<int> to
    // pick the right one.
    void rockHit(KRock* rock);
    void dropPowerup(const KRock* rock);
    void breakRock(const KRock* rock);
    void addExhaust(double x, double y, double dx, double dy, int count);
    void reducePower(int amount);

    // Declared before the sprites and the text item so that it is destroyed after them. A graphics
    // item takes itself out of its scene when deleted; if the scene went first, it would delete
    // its items and the unique_ptrs would delete them a second time.
    std::unique_ptr<QGraphicsScene> m_scene;
    QGraphicsView* m_view;
    QMap<int, SpriteAnimation> m_animations;
    std::vector<std::unique_ptr<KRock>> m_rocks;
    std::vector<std::unique_ptr<KMissile>> m_missiles;
    std::vector<std::unique_ptr<KBit>> m_bits;
    std::vector<std::unique_ptr<KExhaust>> m_exhaust;
    std::vector<std::unique_ptr<KPowerup>> m_powerups;
    std::unique_ptr<KSprite> m_ship;
    std::unique_ptr<KShield> m_shield;
    std::unique_ptr<QGraphicsSimpleTextItem> m_textItem;
    QTimer m_shieldTimer;
    int m_frameTimerId = -1;
    GameRandom m_random;

    bool m_initialized = false;
    bool m_paused = true;
    bool m_rotateLeft = false;
    bool m_rotateRight = false;
    bool m_thrustOn = false;
    bool m_shootOn = false;
    bool m_teleportOn = false;
    bool m_brakeOn = false;
    bool m_shieldOn = false;
    bool m_vitalsChanged = true;

    int m_shipRotation = 0;
    int m_rotateDelay = 0;
    int m_rotateStep = 2;
    double m_vx = 0;
    double m_vy = 0;
    // Full fuel; the window's fuel meter has the same 1000 as its range, so the two must change
    // together.
    int m_power = 1000;
    int m_shotsFired = 0;
    int m_shotsHit = 0;
    int m_shootDelay = 0;
    int m_brakeCount = 0;
    int m_shieldCount = 0;
    int m_teleportCount = 0;
    int m_shootCount = 0;
    double m_rockSpeed = 1.0;
    int m_textStep = 0;
    int m_frameNumber = 0;
    int m_shieldFrames = 0;
};

/*
 * Runs an asteroid field in a graphics scene. A timer drives advanceFrame, which moves the sprites
 * first and then handles rocks, missiles, debris, ship, power-ups and text in a fixed order; the
 * input methods mostly set flags and counters that the next frame reads. Rocks, missiles and the
 * other short-lived sprites are owned by vectors of unique pointers, so erasing an entry deletes
 * the sprite. Hits, launches, the loss of the ship and an empty field are reported by signals. If
 * the pictures fail to load, m_initialized stays false and the methods that need sprites return
 * early.
 */
#include "kasteroidsview.h"

#include "kbit.h"
#include "kexhaust.h"
#include "kmissile.h"
#include "kpowerup.h"
#include "krock.h"
#include "kshield.h"

#include "core/pictures.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QResizeEvent>
#include <QTimerEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int FRAMEPERIOD = 33;
constexpr int SHIPANIMATION = 1350;
constexpr double TWOPI = 6.283185307;
constexpr double PI = 3.141592653589793;
constexpr int MAXPOWER = 1000;

struct AnimationRow
{
    int id;
    const char* pattern;
    int frames;
};

// The id is the key under which readSprites stores a row and by which animation finds it. Every
// row has to load, or the game does not start.
constexpr AnimationRow ANIMATIONS[] = {
    {KRock::Large, "qasteroids_rock1%1.png", 32},  {KRock::Medium, "qasteroids_rock2%1.png", 32},
    {KRock::Small, "qasteroids_rock3%1.png", 32},  {SHIPANIMATION, "qasteroids_ship%1.png", 32},
    {KMissile::RTTI, "qasteroids_missile.png", 1}, {KBit::RTTI, "qasteroids_bits%1.png", 16},
    {KExhaust::RTTI, "qasteroids_exhaust.png", 1}, {KPowerup::Energy, "qasteroids_energy.png", 1},
    {KPowerup::Brake, "qasteroids_brake.png", 1},  {KPowerup::Shield, "qasteroids_shield.png", 1},
    {KPowerup::Shoot, "qasteroids_shoot.png", 1},  {KShield::RTTI, "qasteroids_shield%1.png", 6},
};

// Items present at the start of a step are each handled once, also when handling one removes or
// adds others; a removed one is skipped.
template <class T>
std::vector<T*> snapshot(const std::vector<std::unique_ptr<T>>& list)
{
    std::vector<T*> items;
    items.reserve(list.size());
    for (const auto& item : list)
        items.push_back(item.get());
    return items;
}

// Compares addresses without following the pointer, so it can be asked about an item that has
// already been deleted.
template <class T>
bool holds(const std::vector<std::unique_ptr<T>>& list, const T* item)
{
    return std::any_of(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
}

// Erasing the entry destroys the sprite, so the pointer passed in must not be used afterwards.
template <class T>
void remove(std::vector<std::unique_ptr<T>>& list, const T* item)
{
    std::erase_if(list, [item](const auto& p) { return p.get() == item; });
}

} // namespace

KAsteroidsView::KAsteroidsView(QWidget* parent)
    : QWidget(parent), m_scene(std::make_unique<QGraphicsScene>(0, 0, 640, 440))
{
    m_view = new QGraphicsView(m_scene.get(), this);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keyboard focus given to the view or its viewport goes to this widget instead, so key events
    // arrive here.
    m_view->setFocusProxy(this);
    m_view->viewport()->setFocusProxy(this);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    const QPixmap background = picture(QStringLiteral("qasteroids_bg.png"));
    m_scene->setBackgroundBrush(background.isNull() ? QBrush(Qt::black) : QBrush(background));

    m_textItem = std::make_unique<QGraphicsSimpleTextItem>();
    m_textItem->setFont(QFont(QStringLiteral("helvetica"), 18));
    m_textItem->setZValue(10);
    m_textItem->setVisible(false);
    m_scene->addItem(m_textItem.get());

    m_initialized = readSprites();
    m_shieldTimer.setSingleShot(true);
    connect(&m_shieldTimer, &QTimer::timeout, this, &KAsteroidsView::hideShield);
    if (!m_initialized) {
        m_textItem->setText(tr("Error: Cannot read sprite images"));
        m_textItem->setBrush(Qt::red);
        const QRectF r = m_textItem->boundingRect();
        m_textItem->setPos(int(m_scene->width() - r.width()) / 2, int(m_scene->height() - r.height()) / 2);
        m_textItem->show();
    }
}

// The sprites go before the scene that shows them.
KAsteroidsView::~KAsteroidsView()
{
    reset();
    m_ship.reset();
    m_shield.reset();
    m_textItem.reset();
}

bool KAsteroidsView::readSprites()
{
    for (const AnimationRow& row : ANIMATIONS) {
        SpriteAnimation frames;
        if (!frames.load(QLatin1String(row.pattern), row.frames))
            return false;
        m_animations.insert(row.id, frames);
    }
    m_ship = std::make_unique<KSprite>(animation(SHIPANIMATION), m_scene.get());
    m_ship->setZValue(2);
    m_shield = std::make_unique<KShield>(animation(KShield::RTTI), m_scene.get());
    m_shield->setZValue(3);
    return !m_ship->pixmap().isNull() && !m_shield->pixmap().isNull();
}

// The pointer leads into m_animations and is valid only while the entry stays in place; an unknown
// id gives null.
const SpriteAnimation* KAsteroidsView::animation(int id) const
{
    auto it = m_animations.constFind(id);
    return it == m_animations.constEnd() ? nullptr : &it.value();
}

// Empties the field and zeroes the counters. Power, charges and control flags are left for newShip
// to set, and the frame timer is not touched.
void KAsteroidsView::reset()
{
    if (!m_initialized)
        return;
    m_rocks.clear();
    m_missiles.clear();
    m_bits.clear();
    m_exhaust.clear();
    m_powerups.clear();
    m_shotsFired = 0;
    m_shotsHit = 0;
    m_rockSpeed = 1.0;
    m_textStep = 0;
    m_frameNumber = 0;
    m_ship->hide();
    m_shield->hide();
}

void KAsteroidsView::newGame()
{
    if (!m_initialized)
        return;
    if (m_shieldOn) {
        m_shield->hide();
        m_shieldOn = false;
    }
    reset();
    // A timer that already runs is kept: starting another would lose the first one's id, and pause
    // could no longer stop it.
    if (m_frameTimerId == -1)
        m_frameTimerId = startTimer(FRAMEPERIOD);
    emit updateVitals();
}

void KAsteroidsView::newShip()
{
    if (!m_initialized)
        return;
    const QPointF centre(width() / 2, height() / 2);
    for (KSprite* s : {m_ship.get(), static_cast<KSprite*>(m_shield.get())}) {
        s->setPos(centre);
        s->setFrame(0);
    }
    m_ship->setVelocity(0, 0);
    m_vx = m_vy = 0;
    // Heading runs from 0 to 63 in steps of 5.625 degrees; 0 points right, because its cosine is 1
    // and its sine 0.
    m_shipRotation = 0;
    m_rotateLeft = m_rotateRight = m_thrustOn = m_shootOn = m_brakeOn = m_teleportOn = false;
    m_shieldOn = true;
    m_shootDelay = 0;
    m_power = MAXPOWER;
    m_rotateStep = 2;
    m_rotateDelay = 0;
    m_brakeCount = m_teleportCount = m_shootCount = 0;
    m_ship->show();
    m_shield->show();
    // The ship begins shielded. After one second, or on an earlier setShield(false), hideShield
    // ends that and takes the charge back.
    m_shieldCount = 1;
    m_shieldTimer.start(1000);
}

void KAsteroidsView::addRocks(int count)
{
    if (!m_initialized)
        return;
    const double w = m_scene->width();
    const double h = m_scene->height();
    for (int i = 0; i < count; ++i) {
        // Each draw advances one shared sequence, so another draw or a different order changes
        // everything drawn later. Separate statements fix the order, which function arguments
        // would not.
        const int skip = m_random.randInt(2);
        const int step = m_random.randInt(2) ? -1 : 1;
        auto rock = std::make_unique<KRock>(animation(KRock::Large), m_scene.get(), KRock::Large, skip, step);
        const double vx = (2 - 4 * m_random.randDouble()) * m_rockSpeed;
        const double vy = (2 - 4 * m_random.randDouble()) * m_rockSpeed;
        rock->setVelocity(vx, vy);
        rock->setFrame(m_random.randInt(rock->frameCount()));
        // Each rock starts in the corner its course leads away from.
        const double x = vx > 0 ? 5 : w - 25;
        const double y = vy > 0 ? 5 : h - 25;
        rock->setPos(x, y);
        rock->show();
        m_rocks.push_back(std::move(rock));
    }
}

void KAsteroidsView::showText(const QString& text, const QColor& colour, bool scroll)
{
    if (!m_initialized)
        return;
    m_textItem->setText(text);
    m_textItem->setBrush(colour);
    const QRectF r = m_textItem->boundingRect();
    const int x = int(m_scene->width() - r.width()) / 2;
    if (scroll) {
        // The text starts just above the field and sinks 4 pixels a frame until processText stops
        // it at the centre.
        m_textItem->setPos(x, -r.height());
        m_textStep = 4;
    } else {
        m_textItem->setPos(x, int(m_scene->height() - r.height()) / 2);
        m_textStep = 0;
    }
    m_textItem->show();
}

void KAsteroidsView::pause(bool p)
{
    if (!m_initialized)
        return;
    if (p && m_frameTimerId != -1) {
        killTimer(m_frameTimerId);
        m_frameTimerId = -1;
    } else if (!p && m_frameTimerId == -1) {
        m_frameTimerId = startTimer(FRAMEPERIOD);
    }
    m_paused = p;
}

void KAsteroidsView::rotateLeft(bool on)
{
    m_rotateLeft = on;
    // turnShip counts this down before it looks at it, so the first four frames turn by one step
    // and only then does m_rotateStep apply. A short tap therefore aims finely.
    m_rotateDelay = 5;
}

void KAsteroidsView::rotateRight(bool on)
{
    m_rotateRight = on;
    m_rotateDelay = 5;
}

void KAsteroidsView::thrust(bool on)
{
    m_thrustOn = on && m_power > 0;
}

void KAsteroidsView::shoot(bool on)
{
    m_shootOn = on;
    m_shootDelay = 0;
}

void KAsteroidsView::teleport(bool on)
{
    m_teleportOn = on && m_teleportCount > 0;
}

void KAsteroidsView::brake(bool on)
{
    if (!m_initialized || m_brakeCount == 0)
        return;
    // processBrake steers through the same flags as the player, so releasing the brake has to
    // clear them or the ship would go on turning.
    if (m_brakeOn && !on) {
        m_rotateLeft = m_rotateRight = m_thrustOn = false;
        m_rotateStep = 2;
    }
    m_brakeOn = on;
}

void KAsteroidsView::setShield(bool on)
{
    if (!m_initialized)
        return;
    if (m_shieldTimer.isActive() && !on) {
        m_shieldTimer.stop();
        hideShield();
        return;
    }
    m_shieldOn = on && m_shieldCount > 0 && m_power > 0;
}

void KAsteroidsView::hideShield()
{
    if (m_shield)
        m_shield->hide();
    m_shieldCount = 0;
    m_shieldOn = false;
}

void KAsteroidsView::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == m_frameTimerId)
        advanceFrame();
    else
        QWidget::timerEvent(e);
}

void KAsteroidsView::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_scene->setSceneRect(0, 0, e->size().width() - 4, e->size().height() - 4);
    m_view->resize(e->size());
}

void KAsteroidsView::advanceFrame()
{
    if (!m_initialized)
        return;
    // The scene also holds the text item, whose built-in type lies below UserType. The cast relies
    // on every item from there up being a KSprite.
    for (QGraphicsItem* item : m_scene->items())
        if (item->type() >= QGraphicsItem::UserType)
            static_cast<KSprite*>(item)->moveByVelocity();
    for (KRock* rock : snapshot(m_rocks)) {
        rock->nextFrame();
        wrapSprite(rock);
    }
    wrapSprite(m_ship.get());
    processMissiles();
    processBits();
    // Last frame's puffs go before processShip adds new ones, so each is shown for one frame.
    m_exhaust.clear();
    processShip();
    processPowerups();
    processText();
    // A change is held back until the next tenth frame, so this signals about three times a second
    // at most.
    if (m_vitalsChanged && m_frameNumber % 10 == 0) {
        emit updateVitals();
        m_vitalsChanged = false;
    }
    ++m_frameNumber;
}

void KAsteroidsView::wrapSprite(KSprite* sprite) const
{
    const int w = int(m_scene->width());
    const int h = int(m_scene->height());
    // The picture's centre decides: in a field 640 wide, a sprite 40 wide at x 621 has its centre
    // at 641 and moves to x -19, where its centre is 1.
    const int cx = int(sprite->x() + sprite->pixmap().width() / 2);
    const int cy = int(sprite->y() + sprite->pixmap().height() / 2);
    if (cx > w)
        sprite->setX(sprite->x() - w);
    else if (cx < 0)
        sprite->setX(sprite->x() + w);
    if (cy > h)
        sprite->setY(sprite->y() - h);
    else if (cy < 0)
        sprite->setY(sprite->y() + h);
}

void KAsteroidsView::processMissiles()
{
    for (KMissile* missile : snapshot(m_missiles)) {
        missile->growOlder();
        if (missile->expired()) {
            remove(m_missiles, missile);
            continue;
        }
        wrapSprite(missile);
        // A new snapshot per missile leaves out rocks broken by an earlier missile and includes
        // their fragments.
        for (KRock* rock : snapshot(m_rocks)) {
            if (missile->collidesExactly(*rock)) {
                ++m_shotsHit;
                rockHit(rock);
                remove(m_missiles, missile);
                // The missile is gone now, so the loop must end; one missile breaks one rock.
                break;
            }
        }
    }
}

void KAsteroidsView::processBits()
{
    for (KBit* bit : snapshot(m_bits)) {
        if (bit->expired()) {
            remove(m_bits, bit);
            continue;
        }
        bit->growOlder();
        bit->nextFrameCyclic();
    }
}

void KAsteroidsView::processShip()
{
    // A destroyed ship is only hidden, and it is skipped here until newShip shows it again.
    if (!m_ship->isVisible())
        return;
    // Runs before the collision test: a shield that gives way in this frame leaves the ship open
    // to the same rock.
    processShield();
    if (!m_shieldOn) {
        m_shield->hide();
        const bool hit = std::any_of(m_rocks.begin(), m_rocks.end(),
                                     [this](const auto& rock) { return m_ship->collidesExactly(*rock); });
        if (hit)
            explodeShip();
    }
    turnShip();
    const double angle = m_shipRotation * TWOPI / 64;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The brake must come before thrust. It may set m_thrustOn and change m_vx and m_vy, which
    // processThrust then hands to the ship in the same frame.
    if (m_brakeOn)
        processBrake(c, s);
    if (m_thrustOn)
        processThrust(c, s);
    // 64 headings share 32 pictures, so headings 62 and 63 both show frame 31.
    m_ship->setFrame(m_shipRotation / 2);
    if (m_shootOn)
        fireMissile(c, s);
    m_vitalsChanged = true;
}

// A rock the shield can bear breaks on it at a price in power; a larger one takes the shield down.
void KAsteroidsView::processShield()
{
    if (!m_shieldOn)
        return;
    m_shield->show();
    reducePower(1);
    if (++m_shieldFrames % 2 == 1)
        m_shield->nextFrameCyclic();
    m_shield->setPos(m_ship->x() - 9, m_ship->y() - 9);
    // Collected first, because rockHit removes the rock and adds fragments to m_rocks, which would
    // break an iteration over it.
    std::vector<KRock*> touching;
    for (const auto& rock : m_rocks)
        if (m_shield->collidesExactly(*rock))
            touching.push_back(rock.get());
    for (KRock* rock : touching) {
        // rockHit emits signals, and their receivers can change m_rocks before the next turn of
        // the loop.
        if (!holds(m_rocks, rock))
            continue;
        const int factor = rock->rtti() == KRock::Large ? 3 : rock->rtti() == KRock::Medium ? 2 : 1;
        if (m_shieldCount < factor) {
            m_shieldOn = false;
            break;
        }
        rockHit(rock);
        // More charges make a hit cheaper: a large rock costs 72 power with three charges and 60
        // with five.
        reducePower((30 - 2 * m_shieldCount) * factor);
    }
}

void KAsteroidsView::explodeShip()
{
    for (int i = 0; i < 12; ++i) {
        auto bit = std::make_unique<KBit>(animation(KBit::RTTI), m_scene.get());
        const double x = m_ship->x() + 5 - 10 * m_random.randDouble();
        const double y = m_ship->y() + 5 - 10 * m_random.randDouble();
        bit->setPos(x, y);
        bit->setFrame(m_random.randInt(bit->frameCount()));
        const double vx = 1 - 2 * m_random.randDouble();
        const double vy = 1 - 2 * m_random.randDouble();
        bit->setVelocity(vx, vy);
        bit->setDeath(60 + m_random.randInt(60));
        bit->setZValue(1);
        bit->show();
        m_bits.push_back(std::move(bit));
    }
    m_ship->hide();
    m_shield->hide();
    emit shipKilled();
}

void KAsteroidsView::turnShip()
{
    if (m_rotateDelay > 0)
        --m_rotateDelay;
    const int turn = m_rotateDelay > 0 ? 1 : m_rotateStep;
    if (m_rotateLeft) {
        m_shipRotation -= turn;
        if (m_shipRotation < 0)
            m_shipRotation += 64;
    }
    if (m_rotateRight) {
        m_shipRotation += turn;
        if (m_shipRotation > 63)
            m_shipRotation -= 64;
    }
}

// The brake turns the ship against its motion, then pushes until the ship stands still.
void KAsteroidsView::processBrake(double c, double s)
{
    m_thrustOn = m_rotateLeft = m_rotateRight = false;
    m_rotateStep = 2;
    if (std::fabs(m_vx) < 2.5 && std::fabs(m_vy) < 2.5) {
        m_vx = m_vy = 0;
        m_ship->setVelocity(0, 0);
        m_brakeOn = false;
        return;
    }
    const double against = std::atan2(-m_vy, -m_vx);
    // atan2 gives angles from -pi to pi, so the heading is brought into that range and the
    // difference folded once more. Heading 3.0 against -3.0 gives 6.0, folded to about -0.28: a
    // short turn right instead of nearly a full turn left.
    double heading = m_shipRotation * TWOPI / 64;
    if (heading > PI)
        heading -= TWOPI;
    double d = heading - against;
    if (d > PI)
        d -= TWOPI;
    else if (d < -PI)
        d += TWOPI;
    // One heading step is about 0.098 radians, so the nearest heading is at most 0.049 off and the
    // tolerance can be met. The flag set here takes effect in the next frame, since turnShip has
    // already run in this one.
    if (std::fabs(d) > 0.08) {
        (d > 0 ? m_rotateLeft : m_rotateRight) = true;
        // More brake charges turn faster while far off. The cap of five steps is about 0.49
        // radians, less than the 0.6 that allows it, so the turn does not swing past.
        const int step = std::fabs(d) > 0.6 ? m_brakeCount + 1 : std::fabs(d) > 0.4 ? 2 : 1;
        m_rotateStep = std::min(step, 5);
        return;
    }
    // Set before reducePower, which clears it again if this uses up the power, so processThrust
    // then does not push.
    m_thrustOn = true;
    // Added to the quarter push of processThrust: nothing with one charge, a third with three.
    m_vx += c / 6 * (m_brakeCount - 1);
    m_vy += s / 6 * (m_brakeCount - 1);
    reducePower(4);
    addExhaust(m_ship->x() + 20 - 22 * c, m_ship->y() + 20 - 22 * s, m_vx - c, m_vy - s, m_brakeCount + 1);
}

// Thrust has no friction against it; only the brake or thrust the other way slows the ship.
void KAsteroidsView::processThrust(double c, double s)
{
    const double tx = c / 4;
    const double ty = s / 4;
    // Each axis is limited on its own: a push that would reach 12 is dropped, while one against
    // the motion still works.
    if (std::fabs(m_vx + tx) < 12)
        m_vx += tx;
    if (std::fabs(m_vy + ty) < 12)
        m_vy += ty;
    m_ship->setVelocity(m_vx, m_vy);
    reducePower(1);
    addExhaust(m_ship->x() + 20 - 20 * c, m_ship->y() + 20 - 20 * s, m_vx - c, m_vy - s, 3);
}

void KAsteroidsView::fireMissile(double c, double s)
{
    // Two missiles may fly at once, plus one for each collected shot power-up, up to seven.
    if (m_shootDelay == 0 && static_cast<int>(m_missiles.size()) < m_shootCount + 2) {
        auto missile = std::make_unique<KMissile>(animation(KMissile::RTTI), m_scene.get());
        missile->setPos(m_ship->x() + 21 + 21 * c, m_ship->y() + 21 + 21 * s);
        missile->setFrame(0);
        missile->setVelocity(m_vx + 10 * c, m_vy + 10 * s);
        missile->setZValue(1);
        missile->show();
        m_missiles.push_back(std::move(missile));
        ++m_shotsFired;
        reducePower(1);
        // The countdown below already runs in this frame, so a held trigger fires every fifth
        // frame at most.
        m_shootDelay = 5;
        emit missileLaunched();
    }
    if (m_shootDelay > 0)
        --m_shootDelay;
}

void KAsteroidsView::processPowerups()
{
    for (KPowerup* up : snapshot(m_powerups)) {
        up->growOlder();
        if (up->expired()) {
            remove(m_powerups, up);
            continue;
        }
        wrapSprite(up);
        // The shield lies over the ship: what touches it never reaches the ship.
        if (up->collidesExactly(*m_shield)) {
            remove(m_powerups, up);
        } else if (up->collidesExactly(*m_ship)) {
            collectPowerup(up->rtti());
            remove(m_powerups, up);
            m_vitalsChanged = true;
        }
    }
}

void KAsteroidsView::collectPowerup(int kind)
{
    switch (kind) {
    case KPowerup::Energy:
        m_power = std::min(m_power + 150, MAXPOWER);
        break;
    case KPowerup::Brake:
        m_brakeCount += m_brakeCount <= 4 ? 1 : 0;
        break;
    case KPowerup::Shield:
        m_shieldCount += m_shieldCount <= 4 ? 1 : 0;
        break;
    case KPowerup::Shoot:
        m_shootCount += m_shootCount <= 4 ? 1 : 0;
        break;
    default:
        break;
    }
}

void KAsteroidsView::processText()
{
    if (!m_textItem->isVisible())
        return;
    const double height = m_textItem->boundingRect().height();
    if (m_textStep < 0 && m_textItem->y() <= -height)
        m_textItem->hide();
    else
        m_textItem->moveBy(0, m_textStep);
    // Stops text coming from above, up to 4 pixels below the centre. Text moving up is instead
    // hidden once it is wholly past the top edge.
    if (m_textItem->y() > int(m_scene->height() - height) / 2)
        m_textStep = 0;
}

void KAsteroidsView::rockHit(KRock* rock)
{
    // The power-up and the fragments take position and speed from the rock, so it is removed last.
    // Fragments join m_rocks before that, so the list becomes empty only with the last small rock.
    dropPowerup(rock);
    if (rock->rtti() == KRock::Small)
        emit rockHit(2);
    else
        breakRock(rock);
    remove(m_rocks, rock);
    if (m_rocks.empty())
        emit rocksRemoved();
}

void KAsteroidsView::dropPowerup(const KRock* rock)
{
    int kind = 0;
    // Six of the 30 outcomes drop something. randDouble can return exactly 1, which gives 30, and
    // the remainder turns that into 0.
    switch (static_cast<int>(std::trunc(m_random.randDouble() * 30)) % 30) {
    case 4:
    case 5:
        kind = KPowerup::Energy;
        break;
    case 15:
        kind = KPowerup::Brake;
        break;
    case 20:
        kind = KPowerup::Shield;
        break;
    case 24:
    case 25:
        kind = KPowerup::Shoot;
        break;
    default:
        return;
    }
    auto up = std::make_unique<KPowerup>(animation(kind), m_scene.get(), kind);
    up->setPos(rock->pos());
    up->setFrame(0);
    const double drift = 0.5 - m_random.randDouble();
    up->setVelocity(rock->xVelocity() + drift, rock->yVelocity() + drift);
    up->show();
    m_powerups.push_back(std::move(up));
}

void KAsteroidsView::breakRock(const KRock* rock)
{
    // Relies on the rock kinds having consecutive values, large to small; a small rock must not
    // come here.
    const int kind = rock->rtti() + 1;
    // Fragments build on their rock's speed, so the inherited part is capped: with m_rockSpeed 1
    // it is at most 2.5 and a fragment reaches at most 4 on an axis.
    const double limit = m_rockSpeed * 2.5;
    const double vx0 = std::clamp(rock->xVelocity(), -limit, limit);
    const double vy0 = std::clamp(rock->yVelocity(), -limit, limit);
    constexpr int DIRECTIONS[4][2] = {{1, -1}, {1, 1}, {-1, -1}, {-1, 1}};
    for (const auto& [dx, dy] : DIRECTIONS) {
        const double r = m_rockSpeed / 2 - m_random.randDouble() * m_rockSpeed;
        const int skip = m_random.randInt(2);
        const int step = m_random.randInt(2) ? -1 : 1;
        auto fragment = std::make_unique<KRock>(animation(kind), m_scene.get(), kind, skip, step);
        emit rockHit(rock->rtti() == KRock::Large ? 0 : 1);
        fragment->setPos(rock->pos());
        fragment->setFrame(0);
        fragment->setVelocity(vx0 + dx * m_rockSpeed + r, vy0 + dy * m_rockSpeed + r);
        fragment->setFrame(m_random.randInt(fragment->frameCount()));
        fragment->show();
        m_rocks.push_back(std::move(fragment));
    }
}

void KAsteroidsView::addExhaust(double x, double y, double dx, double dy, int count)
{
    for (int i = 0; i < count; ++i) {
        auto puff = std::make_unique<KExhaust>(animation(KExhaust::RTTI), m_scene.get());
        const double px = x + 2 - 4 * m_random.randDouble();
        const double py = y + 2 - 4 * m_random.randDouble();
        puff->setPos(px, py);
        puff->setVelocity(dx, dy);
        puff->show();
        m_exhaust.push_back(std::move(puff));
    }
}

void KAsteroidsView::reducePower(int amount)
{
    m_power -= amount;
    // Running out switches thrust and shield off here, whatever the power was spent on.
    if (m_power <= 0) {
        m_power = 0;
        m_thrustOn = false;
        if (m_shieldOn) {
            m_shieldOn = false;
            m_shield->hide();
        }
    }
    m_vitalsChanged = true;
}

/*
 * Runs the window around the asteroids field: it turns keys into control calls on the view, and
 * the view's signals into score, level, ship count, fuel display and sounds. Held controls go to
 * the view on both press and release, while launching a ship and starting a game act on release.
 * The view reports what happened and this window decides what follows: another wave, a wait for L,
 * or the end of the game. Building the widgets creates m_view, so whatever talks to the view has
 * to come after buildGameArea().
 */
#include "kasttoplevel.h"

#include "kaledmeter.h"
#include "kasteroidsview.h"
#include "screenfit.h"

#include "core/pictures.h"
#include "core/tesview.h"
#include "gamesound.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLCDNumber>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

// Number of rocks and their speed for each wave. The speed drops back when a rock is added, as
// from {2, 0.8} to {3, 0.6}.
const KAstTopLevel::Level KAstTopLevel::levels[LEVELCOUNT] = {
    {1, 0.4}, {1, 0.6}, {2, 0.5}, {2, 0.7}, {2, 0.8}, {3, 0.6}, {3, 0.7}, {3, 0.8},
    {4, 0.6}, {4, 0.7}, {4, 0.8}, {5, 0.7}, {5, 0.8}, {5, 0.9}, {5, 1.0}, {0, 0.0},
};

namespace {

// The values index m_sounds and follow the order of the file names in setUpKeysAndSounds().
enum Sound { ShipDestroyed = 0, RockHit = 1, MissileLaunched = 2 };

QPalette gamePalette()
{
    QPalette p;
    // All three groups get the same colours, so the game looks the same when its window loses
    // focus.
    for (auto group : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, Qt::darkGreen);
        p.setColor(group, QPalette::Button, Qt::black);
        p.setColor(group, QPalette::Light, QColor(128, 128, 128));
        p.setColor(group, QPalette::Dark, QColor(64, 64, 64));
        p.setColor(group, QPalette::Mid, Qt::black);
        p.setColor(group, QPalette::Text, Qt::darkGreen);
        p.setColor(group, QPalette::Base, Qt::black);
        p.setColor(group, QPalette::Window, Qt::black);
    }
    return p;
}

} // namespace

// The window must be created with new, because WA_DeleteOnClose deletes it on closing. The palette
// is filled in the initialiser list since the builders called from the body hand it to their
// widgets.
KAstTopLevel::KAstTopLevel(QWidget* parent) : QMainWindow(parent), m_palette(gamePalette())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setUpKeysAndSounds();

    auto* central = new QWidget(this);
    QPalette black = central->palette();
    black.setColor(QPalette::Window, Qt::black);
    central->setPalette(black);
    central->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    // The stretches above and below, with the centred alignment, keep the fixed-size game area in
    // the middle of a larger window, with black around it.
    outer->addStretch(1);
    outer->addWidget(buildGameArea(), 0, Qt::AlignHCenter);
    outer->addStretch(1);
    setCentralWidget(central);

    m_shipsRemaining = 3;
    m_view->showText(tr("Press N to start playing"), Qt::yellow);
    connect(m_view, &KAsteroidsView::missileLaunched, this, &KAstTopLevel::on_view_missileLaunched);
    ScreenFit::keep(this);
}

KAstTopLevel::~KAstTopLevel() = default;

void KAstTopLevel::setUpKeysAndSounds()
{
    const std::pair<int, Action> keys[] = {
        {Qt::Key_Up, Thrust},  {Qt::Key_Left, RotateLeft}, {Qt::Key_Right, RotateRight}, {Qt::Key_Space, Shoot},
        {Qt::Key_Z, Teleport}, {Qt::Key_X, Brake},         {Qt::Key_S, Shield},          {Qt::Key_P, Pause},
        {Qt::Key_L, Launch},   {Qt::Key_N, NewGame}};
    for (const auto& [key, action] : keys)
        m_actions.insert(key, action);
    // A sound file that is not there, a machine without a sound device or a sound back end that
    // does not load leaves the sound silent.
    const GameSound& sound = GameSound::besideExecutable();
    // Leaves every entry of m_sounds null, which playSound() passes on harmlessly.
    if (!sound.hasOutput())
        return;
    const char* const names[] = {"/g1.est", "/g2.est", "/g3.est"};
    for (int i = 0; i < 3; ++i) {
        const QString file = TesView::APPDIR + QLatin1String(names[i]);
        // A missing file leaves a null entry instead of moving the later ones up, so the Sound
        // values still match their effects.
        if (QFileInfo(file).isFile())
            m_sounds[i] = sound.makeEffect(file, this);
    }
}

QWidget* KAstTopLevel::buildGameArea()
{
    auto* area = new QWidget;
    area->setFixedSize(640, 480);
    area->setPalette(m_palette);
    area->setAutoFillBackground(true);

    m_view = new KAsteroidsView(area);
    // The view holds the keyboard focus but handles no keys; Qt passes unhandled key events up
    // through the parents until they reach this window's handlers.
    m_view->setFocusPolicy(Qt::StrongFocus);
    connect(m_view, &KAsteroidsView::shipKilled, this, &KAstTopLevel::slotShipKilled);
    // rockHit is also the name of a private method taking a KRock, so the signal has to be chosen
    // by its argument type.
    connect(m_view, qOverload<int>(&KAsteroidsView::rockHit), this, &KAstTopLevel::slotRockHit);
    connect(m_view, &KAsteroidsView::rocksRemoved, this, &KAstTopLevel::slotRocksRemoved);
    connect(m_view, &KAsteroidsView::updateVitals, this, &KAstTopLevel::slotUpdateVitals);

    QFont big(QStringLiteral("helvetica"), 24);
    QFont small(QStringLiteral("helvetica"), 14);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(buildTopRow(big));
    // The stretch factor gives the view the height that the two rows leave over from the area's
    // 480 pixels.
    column->addWidget(m_view, 10);
    column->addLayout(buildBottomRow(small));
    return area;
}

QBoxLayout* KAstTopLevel::buildTopRow(const QFont& big)
{
    auto* row = new QHBoxLayout;
    row->addSpacing(10);
    row->addWidget(label(tr("Score"), big));
    m_scoreLCD = counter(6);
    m_scoreLCD->setFixedWidth(150);
    row->addWidget(m_scoreLCD);
    row->addStretch(10);
    row->addWidget(label(tr("Level"), big));
    m_levelLCD = counter(2);
    m_levelLCD->setFixedWidth(70);
    row->addWidget(m_levelLCD);
    row->addStretch(10);
    row->addWidget(label(tr("Ships"), big));
    m_shipsLCD = counter(1);
    m_shipsLCD->setFixedWidth(40);
    row->addWidget(m_shipsLCD);
    // Keeps the row at least 30 pixels high.
    row->addStrut(30);
    return row;
}

QBoxLayout* KAstTopLevel::buildBottomRow(const QFont& small)
{
    auto* row = new QHBoxLayout;
    row->addSpacing(10);
    const char* const icons[] = {"powerups/brake.png", "powerups/shield.png", "powerups/shoot.png"};
    // Addresses of the member pointers, so that the loop can fill them in. The order has to match
    // the icons, or a counter would stand beside the wrong picture.
    QLCDNumber** counters[] = {&m_brakesLCD, &m_shieldLCD, &m_shootLCD};
    for (int i = 0; i < 3; ++i) {
        row->addWidget(powerupIcon(QLatin1String(icons[i])));
        *counters[i] = counter(1);
        (*counters[i])->setFixedHeight(20);
        row->addWidget(*counters[i]);
        if (i < 2)
            row->addSpacing(10);
    }
    row->addStretch(1);
    QLabel* fuel = label(tr("Fuel"), small);
    // label() has already fixed the width to the text; the extra 10 pixels leave a gap before the
    // meter.
    fuel->setFixedWidth(fuel->sizeHint().width() + 10);
    row->addWidget(fuel);

    m_powerMeter = new KALedMeter;
    m_powerMeter->setPalette(m_palette);
    m_powerMeter->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Matches the view's starting power of 1000, so slotUpdateVitals() can pass power() on without
    // scaling.
    m_powerMeter->setRange(1000);
    m_powerMeter->addColorRange(10, Qt::darkRed);
    m_powerMeter->addColorRange(20, QColor(160, 96, 0));
    m_powerMeter->addColorRange(70, Qt::darkGreen);
    m_powerMeter->setCount(40);
    m_powerMeter->setFixedSize(200, 12);
    row->addWidget(m_powerMeter);
    return row;
}

QLCDNumber* KAstTopLevel::counter(int digits)
{
    auto* lcd = new QLCDNumber(digits);
    lcd->setPalette(m_palette);
    lcd->setFrameStyle(QFrame::NoFrame);
    lcd->setSegmentStyle(QLCDNumber::Flat);
    return lcd;
}

QLabel* KAstTopLevel::label(const QString& text, const QFont& font)
{
    auto* l = new QLabel(text);
    l->setFont(font);
    l->setPalette(m_palette);
    // Measured after the font is set, since the size hint depends on it. The width is then fixed,
    // so a longer text set later would not fit.
    l->setFixedWidth(l->sizeHint().width());
    return l;
}

// The counters show the same pictures as the power-ups on the field.
QLabel* KAstTopLevel::powerupIcon(const QString& name)
{
    auto* l = new QLabel;
    l->setPixmap(picture(name));
    l->setPalette(m_palette);
    l->setFixedWidth(l->sizeHint().width());
    return l;
}

// Handles the controls that stay on while their key is down. Returns false for any other action
// without calling the view, which lets the key handlers ignore the press and keyReleaseEvent() go
// on to try Launch and NewGame.
bool KAstTopLevel::applyControl(Action action, bool on)
{
    switch (action) {
    case Thrust:
        m_view->thrust(on);
        return true;
    case RotateLeft:
        m_view->rotateLeft(on);
        return true;
    case RotateRight:
        m_view->rotateRight(on);
        return true;
    case Shoot:
        m_view->shoot(on);
        return true;
    case Teleport:
        m_view->teleport(on);
        return true;
    case Brake:
        m_view->brake(on);
        return true;
    case Shield:
        m_view->setShield(on);
        return true;
    default:
        return false;
    }
}

// A held key acts once: repeated presses and releases are ignored.
void KAstTopLevel::keyPressEvent(QKeyEvent* e)
{
    const auto it = m_actions.constFind(e->key());
    // Launch and NewGame are ignored here because applyControl() refuses them; they take effect
    // when the key is released.
    if (e->isAutoRepeat() || it == m_actions.constEnd() || !applyControl(it.value(), true)) {
        e->ignore();
        return;
    }
    e->accept();
}

void KAstTopLevel::keyReleaseEvent(QKeyEvent* e)
{
    const auto it = m_actions.constFind(e->key());
    // Auto-repeat sends releases as well as presses, so without this test a held thrust key would
    // switch off while still down.
    if (e->isAutoRepeat() || it == m_actions.constEnd()) {
        e->ignore();
        return;
    }
    const Action action = it.value();
    if (applyControl(action, false)) {
        e->accept();
    } else if (action == Launch && m_waitingForLaunch) {
        m_view->newShip();
        m_waitingForLaunch = false;
        m_view->hideText();
        e->accept();
    } else if (action == NewGame) {
        slotNewGame();
        e->accept();
    } else {
        e->ignore();
    }
}

void KAstTopLevel::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // The view starts with m_paused set, so this also sets the field going the first time the
    // window is shown.
    m_view->pause(false);
    m_view->setFocus();
}

void KAstTopLevel::hideEvent(QHideEvent* e)
{
    QMainWindow::hideEvent(e);
    m_view->pause(true);
}

// Can interrupt a game in progress, so it resets everything the window tracks, including a pending
// launch. The view is reset before it gets the first row's speed, rocks and a ship.
void KAstTopLevel::slotNewGame()
{
    m_score = 0;
    m_shipsRemaining = 3;
    m_scoreLCD->display(0);
    m_level = 0;
    m_levelLCD->display(m_level + 1);
    // Shows the ships in reserve, not counting the one in play: 3 remaining shows as 2.
    m_shipsLCD->display(m_shipsRemaining - 1);
    m_view->newGame();
    m_view->setRockSpeed(levels[0].speed);
    m_view->addRocks(levels[0].rocks);
    m_view->newShip();
    m_waitingForLaunch = false;
    m_view->hideText();
}

// The count includes the ship just lost, so three ships go 3, 2, 1, 0 and the third loss ends the
// game. In that case m_waitingForLaunch stays false and L does nothing; N starts a new game.
void KAstTopLevel::slotShipKilled()
{
    --m_shipsRemaining;
    m_shipsLCD->display(m_shipsRemaining - 1);
    playSound(ShipDestroyed);
    if (m_shipsRemaining > 0) {
        m_waitingForLaunch = true;
        m_view->showText(tr("Ship Destroyed. Press L to launch."), Qt::yellow);
    } else {
        doStats();
    }
}

// Every wave after the first takes the row before its level; the last row is never reached.
void KAstTopLevel::slotRocksRemoved()
{
    // Clearing the first wave makes m_level 1, so row 0 (one rock at 0.4) comes again while the
    // display shows 2. The cap holds m_level at 15: from there row 14, five rocks at 1.0, repeats
    // with 16 on display, and the index never leaves the table.
    m_level = std::min(m_level + 1, LEVELCOUNT - 1);
    m_view->setRockSpeed(levels[m_level - 1].speed);
    m_view->addRocks(levels[m_level - 1].rocks);
    m_levelLCD->display(m_level + 1);
}

void KAstTopLevel::slotRockHit(int size)
{
    // Smaller rocks score more: 10 for size 0, 20 for size 1 and 40 for any other value. A score
    // of 30 becomes 50 after a hit of size 1.
    m_score += size == 0 ? 10 : size == 1 ? 20 : 40;
    playSound(RockHit);
    m_scoreLCD->display(m_score);
}

void KAstTopLevel::slotUpdateVitals()
{
    m_brakesLCD->display(m_view->brakeCount());
    m_shieldLCD->display(m_view->shieldCount());
    m_shootLCD->display(m_view->shootCount());
    m_powerMeter->setValue(m_view->power());
}

void KAstTopLevel::on_view_missileLaunched()
{
    playSound(MissileLaunched);
}

void KAstTopLevel::playSound(int i)
{
    // The range test guards the array; an entry left null by a missing file or sound back end
    // plays nothing.
    if (i >= 0 && i < static_cast<int>(m_sounds.size()))
        GameSound::besideExecutable().play(m_sounds[i]);
}

void KAstTopLevel::doStats()
{
    // Passes false for scroll, unlike the window's other messages, which use the default.
    m_view->showText(QStringLiteral("Game Over.   Press N for a new game."), Qt::yellow, false);
}

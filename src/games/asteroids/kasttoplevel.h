/*
 * Declares the window that holds the game's progress (score, level, ships left, whether a launch
 * is awaited) while the view it contains holds the field. Key events go through m_actions to the
 * view or to the slots that start a game, and the view's signals come back to the private slots,
 * which update the progress and the counters.
 */
#pragma once

#include <QMainWindow>
#include <QMap>

#include <array>
#include <memory>

class KALedMeter;
class KAsteroidsView;
class QBoxLayout;
class QFont;
class QLCDNumber;
class QLabel;

// The asteroids game's window: the field, score, level and ships above it, the power-up counters
// and the fuel meter below, the keys and the sounds. A top-level window that deletes itself when
// closed.
class KAstTopLevel : public QMainWindow
{
    Q_OBJECT

public:
    // Thrust to Shield, in the order listed, are switched on and off with their keys; Launch and
    // NewGame happen once, on release.
    enum Action { Launch, Thrust, RotateLeft, RotateRight, Shoot, Teleport, Brake, Shield, Pause, NewGame };

    struct Level
    {
        int rocks;
        double speed;
    };
    static constexpr int LEVELCOUNT = 16;
    static const Level levels[LEVELCOUNT];

    explicit KAstTopLevel(QWidget* parent = nullptr);
    ~KAstTopLevel() override;

    KAsteroidsView* view() const { return m_view; }
    bool waitingForLaunch() const { return m_waitingForLaunch; }
    int score() const { return m_score; }
    int shipsRemaining() const { return m_shipsRemaining; }
    // Counts from 0; the level display shows one more.
    int levelIndex() const { return m_level; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private slots:
    void slotNewGame();
    void slotShipKilled();
    void slotRockHit(int size);
    void slotRocksRemoved();
    void slotUpdateVitals();
    void on_view_missileLaunched();

private:
    void setUpKeysAndSounds();
    QWidget* buildGameArea();
    QBoxLayout* buildTopRow(const QFont& big);
    QBoxLayout* buildBottomRow(const QFont& small);
    QLCDNumber* counter(int digits);
    QLabel* label(const QString& text, const QFont& font);
    QLabel* powerupIcon(const QString& name);
    bool applyControl(Action action, bool on);
    void playSound(int i);
    void doStats();

    // Like the counters below, null until the constructor builds the game area, and owned through
    // Qt's parent-child tree, so never deleted by hand.
    KAsteroidsView* m_view = nullptr;
    QLCDNumber* m_scoreLCD = nullptr;
    QLCDNumber* m_levelLCD = nullptr;
    QLCDNumber* m_shipsLCD = nullptr;
    QLCDNumber* m_brakesLCD = nullptr;
    QLCDNumber* m_shieldLCD = nullptr;
    QLCDNumber* m_shootLCD = nullptr;
    KALedMeter* m_powerMeter = nullptr;
    // Set when a ship is lost with others left; cleared by a launch or a new game.
    bool m_waitingForLaunch = false;
    // Includes the ship in play, so the ship counter shows one less.
    int m_shipsRemaining = 0;
    int m_score = 0;
    int m_level = 0;
    QMap<int, Action> m_actions;
    std::array<QObject*, 3> m_sounds{}; // effects from GameSound, children of this window
    QPalette m_palette;
};

#pragma once

#include "generictetrix.h"

#include <QColor>
#include <QFrame>
#include <QTimer>

class QPainter;

// The falling-blocks board: the rules made visible, with the fall timer and the keys. Cells are
// painted from the rules' own board, so a square drawn outside a paint event only asks for a
// repaint of its rectangle.
class QTetrixBoard : public QFrame, public GenericTetrix
{
    Q_OBJECT

public:
    explicit QTetrixBoard(QWidget* parent = nullptr);

    int timeoutTime() const { return m_timeoutTime; }
    bool isFallTimerActive() const { return m_timer.isActive(); }
    int fallTimerInterval() const { return m_timer.interval(); }
    bool noGame() const { return m_noGame; }
    bool isPaused() const { return m_isPaused; }
    bool isWaiting() const { return m_waitingAfterLine; }
    // The square's rectangle in pixels, for the cell at column x and screen row y (1 = top).
    QRect squareRect(int x, int y) const;
    void startGame(int gameType, int randomRows) override;

signals:
    void gameOverSignal();
    void drawNextSquareSignal(int x, int y, QColor* colour);
    void updateRemovedSignal(int total);
    void updateScoreSignal(int score);
    void updateLevelSignal(int level);

public slots:
    void timeout();
    void updateNext() { GenericTetrix::updateNext(); }
    void key(QKeyEvent* e);
    void start();
    void pause();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void drawContents(QPainter* painter, const QRect& area);

    void gameOver() override;
    void drawSquare(int x, int y, int type) override;
    void drawNextSquare(int x, int y, int type) override;
    void updateRemoved(int total) override;
    void updateScore(int score) override;
    void updateLevel(int level) override;
    void pieceDropped(int dropHeight) override;

private:
    QColor* colour(int type) { return type >= 1 && type <= 7 ? &m_colours[type - 1] : nullptr; }

    QTimer m_timer;
    int m_xOffset = -1;
    int m_yOffset = 30;
    int m_blockWidth = 20;
    int m_blockHeight = 20;
    int m_timeoutTime;
    bool m_noGame = true;
    bool m_isPaused = false;
    bool m_waitingAfterLine = false;
    QColor m_colours[7];
    QPainter* m_paintPainter = nullptr;
};

/*
 * Builds the window with fixed positions and connects its parts. The board sends score, level and
 * line counts straight to their displays, and the buttons act on the board or close the window.
 * Key presses reaching the window go to the board.
 */
#include "qtetrix.h"

#include "qtetrixboard.h"
#include "screenfit.h"
#include "shownextpiece.h"

#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QTime>

namespace {

QPushButton* gameButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    // A button with focus would take the space bar as a click; without it the keys stay with the
    // window and so reach the game.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

QTetrix::QTetrix(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    const QTime now = QTime::currentTime();
    // Seeded before the board is made, because its pieces draw their types on construction. The
    // value is at most (23 + 59 + 59) / 144, about 0.98, so it stays below 1.
    TetrixPiece::setRandomSeed((now.hour() + now.minute() + now.second()) / 144.0);

    addLabel(QStringLiteral("NEXT"), QRect(50, 10, 78, 30));
    addLabel(QStringLiteral("SCORE"), QRect(330, 10, 178, 30));
    addLabel(QStringLiteral("LEVEL"), QRect(50, 130, 78, 30));
    addLabel(QStringLiteral("LINES REMOVED"), QRect(330, 130, 178, 30));

    m_board = new QTetrixBoard(this);
    m_showNext = new ShowNextPiece(this);
    m_showScore = new QLCDNumber(5, this);
    m_showLevel = new QLCDNumber(2, this);
    m_showLines = new QLCDNumber(5, this);
    m_quitButton = gameButton(tr("&Quit"), this);
    m_startButton = gameButton(tr("&New Game"), this);
    m_pauseButton = gameButton(tr("&Pause"), this);

    connect(m_board, &QTetrixBoard::gameOverSignal, this, &QTetrix::gameOver);
    // This and the next connection form a round trip: the box asks while it repaints and the board
    // answers square by square. Both must be direct calls, because the box can paint only until
    // its paint event ends.
    connect(m_board, &QTetrixBoard::drawNextSquareSignal, m_showNext, &ShowNextPiece::drawNextSquare);
    connect(m_showNext, &ShowNextPiece::update, m_board, &QTetrixBoard::updateNext);
    connect(m_board, &QTetrixBoard::updateScoreSignal, m_showScore, qOverload<int>(&QLCDNumber::display));
    connect(m_board, &QTetrixBoard::updateLevelSignal, m_showLevel, qOverload<int>(&QLCDNumber::display));
    connect(m_board, &QTetrixBoard::updateRemovedSignal, m_showLines, qOverload<int>(&QLCDNumber::display));
    connect(m_startButton, &QPushButton::clicked, m_board, &QTetrixBoard::start);
    connect(m_quitButton, &QPushButton::clicked, this, &QTetrix::quit);
    connect(m_pauseButton, &QPushButton::clicked, m_board, &QTetrixBoard::pause);

    m_board->setGeometry(150, 20, 153, 333);
    m_showNext->setGeometry(50, 40, 78, 94);
    m_showScore->setGeometry(330, 40, 178, 93);
    m_showLevel->setGeometry(50, 160, 78, 93);
    m_showLines->setGeometry(330, 160, 178, 93);
    for (QLCDNumber* lcd : {m_showScore, m_showLevel, m_showLines})
        lcd->display(0);
    m_startButton->setGeometry(46, 288, 90, 30);
    m_quitButton->setGeometry(370, 265, 90, 30);
    m_pauseButton->setGeometry(370, 310, 90, 30);

    m_board->revealNextPiece(1);
    resize(550, 370);
    ScreenFit::keep(this);
}

void QTetrix::addLabel(const QString& text, const QRect& geometry)
{
    auto* label = new QLabel(text, this);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(geometry);
}

void QTetrix::quit()
{
    close();
}

void QTetrix::keyPressEvent(QKeyEvent* e)
{
    m_board->key(e);
}

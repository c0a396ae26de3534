/*
 * Checks the Tetrix window and board: which input counts in which state, and what the fall timer
 * is set to. The window tests send keys and clicks, while the board tests call the board directly
 * and stand in for the timer by calling timeout(). After a landing that removes rows, the board
 * waits with no piece to steer until the next timeout or a new game ends the wait.
 */
#include "qtetrix.h"
#include "qtetrixboard.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Opens up what the tests need: cells can be filled without playing, and a level can be reached
// without dropping 25 pieces for each.
class TestBoard : public QTetrixBoard
{
public:
    void fillRow(int y, int gapColumn)
    {
        for (int x = 0; x < boardWidth(); ++x)
            board(x, y) = x == gapColumn ? 0 : 1;
    }
    void reachLevel(int level) { updateLevel(level); }
};

// The text must match the whole label, with the & that marks its shortcut; null when no button has
// it.
QPushButton* button(QTetrix& window, const QString& text)
{
    for (QPushButton* b : window.findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

TEST(TetrixWindow, KeysAndPauseDoNothingBeforeNewGame)
{
    QTetrix window;
    window.show();
    QTetrixBoard* board = window.board();
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Space, Qt::Key_D, Qt::Key_Up})
        QTest::keyClick(&window, key);
    QTest::mouseClick(button(window, "&Pause"), Qt::LeftButton);
    EXPECT_TRUE(board->noGame());
    EXPECT_FALSE(board->isPaused());
    EXPECT_FALSE(board->pieceFalling());
    EXPECT_FALSE(board->isFallTimerActive());

    QTest::mouseClick(button(window, "&New Game"), Qt::LeftButton);
    EXPECT_TRUE(board->pieceFalling());
    const int column = board->currentColumn();
    QTest::keyClick(&window, Qt::Key_Left);
    EXPECT_EQ(board->currentColumn(), column - 1);
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(board->piecesDropped(), 1);
}

TEST(TetrixWindow, PauseStopsTheFallAndRefusesNewGame)
{
    QTetrix window;
    QTetrixBoard* board = window.board();
    board->start();
    // Gives the count a value that a new game would reset to 0, so the start() below can be seen
    // to be ignored.
    board->dropDown();
    ASSERT_EQ(board->piecesDropped(), 1);
    board->pause();
    EXPECT_TRUE(board->isPaused());
    EXPECT_FALSE(board->isFallTimerActive());
    board->start(); // ignored while paused
    EXPECT_EQ(board->piecesDropped(), 1);
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(board->piecesDropped(), 1);

    // The same call ends the pause, and the timer returns to the period of level 1.
    board->pause();
    EXPECT_FALSE(board->isPaused());
    EXPECT_TRUE(board->isFallTimerActive());
    EXPECT_EQ(board->fallTimerInterval(), 500);
}

TEST(TetrixWindow, FallPeriodFollowsTheLevel)
{
    TestBoard board;
    // The period is 1000 / (level + 1) in whole milliseconds: 1000 / 3 gives 333 at level 2, and
    // 1000 / 10 gives 100 at level 9.
    for (auto [level, period] : {std::pair{1, 500}, {2, 333}, {3, 250}, {9, 100}}) {
        board.reachLevel(level);
        EXPECT_EQ(board.fallTimerInterval(), period) << level;
        EXPECT_TRUE(board.isFallTimerActive());
    }
}

TEST(TetrixWindow, RemovedRowsHoldTheNextPieceHalfASecond)
{
    // The pieces depend on the seed, so it is set before the board draws any.
    TetrixPiece::setRandomSeed(0.33333);
    TestBoard board; // its first piece is the mirrored L over columns 6 and 7
    board.start();
    // Only column 6 is open. The piece's long side fills it from row 0 to 2 and its short arm
    // rests above the filled row, at column 7, so exactly one row goes.
    board.fillRow(0, 6);
    board.dropDown();
    ASSERT_EQ(board.linesRemoved(), 1);
    EXPECT_TRUE(board.isWaiting());
    EXPECT_EQ(board.fallTimerInterval(), 500);
    const int column = board.currentColumn();
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    // No piece can be steered during the wait, so the key must change neither the column nor the
    // count.
    board.key(&left);
    EXPECT_EQ(board.currentColumn(), column);
    EXPECT_EQ(board.piecesDropped(), 1);

    board.reachLevel(2); // as if this landing had also raised the level
    board.timeout();     // the pause is over: the next piece comes
    EXPECT_FALSE(board.isWaiting());
    EXPECT_TRUE(board.pieceFalling());
    // The wait's 500 must not stay in force: the next piece falls at the period of the level
    // reached meanwhile.
    EXPECT_EQ(board.fallTimerInterval(), 333);
    board.key(&left);
    // The new piece starts at column 6, and the key that was ignored during the wait moves it now.
    EXPECT_EQ(board.currentColumn(), 5);
}

TEST(TetrixWindow, NewGameDuringThePauseAfterRowsGivesOnePiece)
{
    TetrixPiece::setRandomSeed(0.33333);
    TestBoard board;
    board.start();
    board.fillRow(0, 6);
    board.dropDown();
    ASSERT_TRUE(board.isWaiting());
    // Ends the wait and brings the first piece at once. If the wait were still pending, the
    // timeout below would bring a second piece in its place.
    board.start();
    EXPECT_FALSE(board.isWaiting());
    const TetrixPiece falling = board.currentPiece();
    board.timeout(); // one line down, not another new piece
    EXPECT_EQ(board.currentPiece().getType(), falling.getType());
    EXPECT_EQ(board.piecesDropped(), 0);
}

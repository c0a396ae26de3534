#include "generictetrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(TetrixPiece, GeneratorSequenceFromTheStartSeed)
{
    TetrixPiece::setRandomSeed(0.33333);
    std::vector<int> values;
    for (int i = 0; i < 10; ++i)
        values.push_back(TetrixPiece::randomValue(7));
    EXPECT_EQ(values, (std::vector<int>{6, 6, 2, 3, 0, 0, 6, 0, 0, 1}));
}

TEST(TetrixPiece, SeedsGetFiveOddDecimals)
{
    const struct
    {
        double given, seed;
    } cases[] = {{0.5, 0.51111},     {-2.25, 0.35111}, {0.999999, 1.11111}, {3.0, 0.11111},
                 {0.33333, 0.33333}, {NAN, 0.11111},   {INFINITY, 0.11111}};
    for (const auto& c : cases) {
        TetrixPiece::setRandomSeed(c.given);
        EXPECT_DOUBLE_EQ(TetrixPiece::randomSeed(), c.seed) << c.given;
    }
}

TEST(TetrixPiece, TypesOutsideTheTableAndTheSquareNeverTurns)
{
    for (int type : {0, 8, -3}) {
        const TetrixPiece p(type);
        EXPECT_EQ(p.getType(), 1);
        EXPECT_EQ(p.getXCoord(3), -1);
        EXPECT_EQ(p.getYCoord(3), 1);
    }
    const TetrixPiece unturned(5);
    TetrixPiece square(5);
    square.rotateLeft();
    square.rotateRight();
    square.rotateRight();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(square.getXCoord(i), unturned.getXCoord(i));
        EXPECT_EQ(square.getYCoord(i), unturned.getYCoord(i));
    }
}

namespace {

// Records what the rules draw and report. Landed rows can be filled by hand, and the board can be
// cleared after every landing so that a long game never fills up.
class RecordingTetrix : public GenericTetrix
{
public:
    RecordingTetrix() : GenericTetrix(10, 22) {}

    void fillRow(int y, int gapColumn)
    {
        for (int x = 0; x < boardWidth(); ++x)
            board(x, y) = x == gapColumn ? 0 : 1;
    }
    void fillCell(int x, int y) { board(x, y) = 2; }

    int draws = 0;
    int gameOvers = 0;
    bool clearAfterLanding = false;
    std::vector<int> removedReports, levelReports;

protected:
    void drawSquare(int, int, int) override { ++draws; }
    void gameOver() override { ++gameOvers; }
    void updateRemoved(int total) override { removedReports.push_back(total); }
    void updateLevel(int level) override { levelReports.push_back(level); }
    void pieceDropped(int) override
    {
        if (clearAfterLanding)
            for (int y = 0; y < boardHeight(); ++y)
                for (int x = 0; x < boardWidth(); ++x)
                    board(x, y) = 0;
        newPiece();
    }
};

// With the start seed the first piece of a game is type 7 (the mirrored L at rows 19 to 21 of
// columns 6 and 7) and the second a line.
class TetrixRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TetrixPiece::setRandomSeed(0.33333);
        game = std::make_unique<RecordingTetrix>();
        game->startGame(0, 0);
        ASSERT_EQ(game->currentPiece().getType(), 7);
        ASSERT_EQ(game->nextPiece().getType(), 3);
    }
    std::unique_ptr<RecordingTetrix> game;
};

} // namespace

TEST_F(TetrixRules, DropScoresSevenPlusTheRowsFallen)
{
    // The piece's lowest square starts at row 19; on rows 0 to 6 it comes to rest at row 7.
    for (int y = 0; y < 7; ++y)
        game->fillRow(y, 0);
    game->dropDown();
    EXPECT_EQ(game->score(), 19);
    EXPECT_EQ(game->piecesDropped(), 1);

    game->dropDown(); // the line lands on the L
    const int afterTwo = game->score();
    while (game->piecesDropped() < 3)
        game->oneLineDown();
    EXPECT_EQ(game->score() - afterTwo, 7);
}

TEST_F(TetrixRules, FourRowsGoInOnePassAndTheRowsAboveComeDown)
{
    for (int y = 0; y < 4; ++y)
        game->fillRow(y, 6);
    game->moveLeft(5); // the L to columns 1 and 2, on top of the four rows
    game->dropDown();
    ASSERT_EQ(game->cell(1, 4), 7);
    const int before = game->score();
    game->dropDown(); // the line fills column 6 from row 0 to 3

    EXPECT_EQ(game->score() - before, 7 + 18 + 40);
    EXPECT_EQ(game->linesRemoved(), 4);
    EXPECT_EQ(game->removedReports, (std::vector<int>{0, 4}));
    EXPECT_EQ(game->cell(1, 0), 7); // the L came down by four rows
    EXPECT_EQ(game->cell(2, 2), 7);
    EXPECT_EQ(game->cell(0, 0), 0); // the filled rows are gone
    EXPECT_EQ(game->cell(1, 4), 0);
    EXPECT_EQ(game->cell(3, 0), 0);
}

TEST_F(TetrixRules, LevelRisesEveryTwentyFifthPiece)
{
    game->clearAfterLanding = true;
    for (int i = 0; i < 24; ++i)
        game->dropDown();
    EXPECT_EQ(game->getLevel(), 1);
    game->dropDown();
    EXPECT_EQ(game->getLevel(), 2);
    for (int i = 0; i < 25; ++i)
        game->dropDown();
    EXPECT_EQ(game->getLevel(), 3);
    EXPECT_EQ(game->levelReports, (std::vector<int>{1, 2, 3}));
}

TEST_F(TetrixRules, BlockedRotationChangesAndDrawsNothing)
{
    game->fillCell(7, 20); // where the turned L would put a square
    const TetrixPiece before = game->currentPiece();
    game->draws = 0;
    game->rotateLeft();
    EXPECT_EQ(game->draws, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(game->currentPiece().getXCoord(i), before.getXCoord(i));

    game->moveLeft(10); // against the left wall: either turn would leave the board
    ASSERT_EQ(game->currentColumn(), 0);
    game->draws = 0;
    game->rotateLeft();
    game->rotateRight();
    EXPECT_EQ(game->draws, 0);
    game->moveRight(1);
    game->draws = 0;
    game->rotateLeft(); // one column off the wall it fits
    EXPECT_GT(game->draws, 0);
    EXPECT_LE(game->draws, 8);
}

TEST_F(TetrixRules, BlockedSpawnEndsTheGameOnce)
{
    for (int y = 0; y < 19; ++y)
        game->fillRow(y, 0);
    game->dropDown(); // lands where it is; the next piece finds no room
    EXPECT_EQ(game->gameOvers, 1);
    EXPECT_FALSE(game->pieceFalling());

    game->draws = 0;
    game->dropDown();
    game->oneLineDown();
    game->moveLeft(1);
    game->rotateLeft();
    EXPECT_EQ(game->draws, 0);
    EXPECT_EQ(game->gameOvers, 1);
    EXPECT_EQ(game->piecesDropped(), 1);
}

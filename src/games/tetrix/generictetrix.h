#pragma once

#include "tetrixpiece.h"

#include <vector>

// The rules of the falling-blocks game on a board of cells, row 0 at the bottom. It draws nothing
// itself: every visible change goes out through the virtual operations, and only squares that
// change are drawn. GUI thread only.
class GenericTetrix
{
public:
    GenericTetrix(int width, int height);
    virtual ~GenericTetrix() = default;
    GenericTetrix(const GenericTetrix&) = delete;
    GenericTetrix& operator=(const GenericTetrix&) = delete;

    virtual void startGame(int gameType, int randomRows);
    void newPiece();
    void moveLeft(int steps = 1);
    void moveRight(int steps = 1);
    void rotateLeft();
    void rotateRight();
    void oneLineDown();
    void dropDown();
    void revealNextPiece(int on);
    void updateNext();
    void hideBoard();
    void showBoard();
    // A rectangle of columns and screen rows (0 = top).
    void updateBoard(int x1, int y1, int x2, int y2, int onlyFilled);

    int getLevel() const { return m_level; }
    int boardWidth() const { return m_width; }
    int boardHeight() const { return m_height; }
    int score() const { return m_score; }
    int linesRemoved() const { return m_linesRemoved; }
    int piecesDropped() const { return m_piecesDropped; }
    bool pieceFalling() const { return m_currentRow != -1; }
    int currentRow() const { return m_currentRow; }
    int currentColumn() const { return m_currentColumn; }
    const TetrixPiece& currentPiece() const { return m_currentPiece; }
    const TetrixPiece& nextPiece() const { return m_nextPiece; }
    int cell(int x, int y) const { return m_cells[x + y * m_width]; }

protected:
    // Column x, screen row y from 1 (top) to height; type 0 erases the square.
    virtual void drawSquare(int x, int y, int type) = 0;
    virtual void gameOver() = 0;
    // x and y from 0 to 3 in the next-piece box, y downward; type 0 erases.
    virtual void drawNextSquare(int, int, int) {}
    // Must lead to newPiece() sooner or later.
    virtual void pieceDropped(int) { newPiece(); }
    virtual void updateRemoved(int) {}
    virtual void updateScore(int) {}
    virtual void updateLevel(int) {}

    int& board(int x, int y) { return m_cells[x + y * m_width]; }

private:
    void showPiece();
    void erasePiece();
    bool canMoveTo(int column, int row) const;
    bool canPosition(const TetrixPiece& piece) const;
    bool fits(const TetrixPiece& piece, int column, int row) const;
    void moveTo(int column, int row);
    void position(const TetrixPiece& piece);
    void optimizedMove(int column, int row, const TetrixPiece& piece);
    void gluePiece();
    void internalPieceDropped(int dropHeight);
    void removeFullLines();
    bool rowFull(int y) const;
    void clearRows(int from, int to);
    void showNextPiece(int erase);
    void eraseNextPiece() { showNextPiece(1); }
    void clearBoard(int randomRows);
    void fillRandom(int row);
    void draw(int x, int y, int type) { drawSquare(x, m_height - y, type); }

    TetrixPiece m_currentPiece;
    TetrixPiece m_nextPiece;
    int m_currentRow = -1;
    int m_currentColumn = 0;
    int m_showNext = 0;
    int m_linesRemoved = 0;
    int m_piecesDropped = 0;
    int m_score = 0;
    int m_level = 1;
    int m_gameType = 0;
    int m_emptyTopRows;
    int m_width;
    int m_height;
    std::vector<int> m_cells;
};

/*
 * Keeps landed squares in a flat array of cells and the falling piece apart from it, as a shape
 * with an origin column and row. startGame resets the board and counters and deals a piece; moves
 * and turns are tested by fits and then drawn as a difference. A piece that can go no lower is
 * written into the cells and scored, full rows are removed, and pieceDropped decides when newPiece
 * runs. A current row of -1 means there is no piece, and moves, turns and drops then do nothing.
 */
#include "generictetrix.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int PIECESPERLEVEL = 25;

} // namespace

GenericTetrix::GenericTetrix(int width, int height)
    : m_emptyTopRows(height), m_width(width), m_height(height), m_cells(static_cast<size_t>(width * height), 0)
{}

void GenericTetrix::startGame(int gameType, int randomRows)
{
    m_gameType = gameType;
    clearBoard(randomRows);
    m_linesRemoved = 0;
    updateRemoved(0);
    m_piecesDropped = 0;
    m_score = 0;
    updateScore(0);
    m_level = 1;
    updateLevel(1);
    // Last, since a board with random rows can leave no room for the piece, and gameOver must come
    // after the level update that may start a timer.
    newPiece();
}

void GenericTetrix::newPiece()
{
    m_currentPiece = m_nextPiece;
    if (m_showNext)
        eraseNextPiece();
    // The old shape must be erased before this, because eraseNextPiece reads its squares from
    // m_nextPiece.
    m_nextPiece.setRandomType();
    if (m_showNext)
        showNextPiece(0);
    // Puts the highest square on the top row: with 22 rows and a smallest offset of -1 the origin
    // starts in row 20 and that square in row 21. Set before canMoveTo, which refuses everything
    // while the row is -1.
    m_currentRow = m_height - 1 + m_currentPiece.getMinY();
    m_currentColumn = m_width / 2 + 1;
    if (canMoveTo(m_currentColumn, m_currentRow)) {
        showPiece();
        return;
    }
    m_currentRow = -1;
    gameOver();
}

void GenericTetrix::moveLeft(int steps)
{
    while (steps > 0 && canMoveTo(m_currentColumn - 1, m_currentRow)) {
        moveTo(m_currentColumn - 1, m_currentRow);
        --steps;
    }
}

void GenericTetrix::moveRight(int steps)
{
    while (steps > 0 && canMoveTo(m_currentColumn + 1, m_currentRow)) {
        moveTo(m_currentColumn + 1, m_currentRow);
        --steps;
    }
}

void GenericTetrix::rotateLeft()
{
    // The turn is tried on a copy; m_currentPiece changes only after position, which needs the old
    // shape to erase its squares.
    TetrixPiece turned = m_currentPiece;
    turned.rotateLeft();
    if (canPosition(turned)) {
        position(turned);
        m_currentPiece = turned;
    }
}

void GenericTetrix::rotateRight()
{
    TetrixPiece turned = m_currentPiece;
    turned.rotateRight();
    if (canPosition(turned)) {
        position(turned);
        m_currentPiece = turned;
    }
}

void GenericTetrix::oneLineDown()
{
    // With no piece canMoveTo is false too, and the else branch would land a piece that is not
    // there.
    if (m_currentRow == -1)
        return;
    if (canMoveTo(m_currentColumn, m_currentRow - 1))
        moveTo(m_currentColumn, m_currentRow - 1);
    else
        internalPieceDropped(0);
}

void GenericTetrix::dropDown()
{
    if (m_currentRow == -1)
        return;
    // Counts the free rows first and moves once, so the places passed on the way are not drawn.
    int fallen = 0;
    while (m_currentRow - fallen > 0 && canMoveTo(m_currentColumn, m_currentRow - fallen - 1))
        ++fallen;
    if (fallen > 0)
        moveTo(m_currentColumn, m_currentRow - fallen);
    internalPieceDropped(fallen);
}

void GenericTetrix::revealNextPiece(int on)
{
    if (on == m_showNext)
        return;
    m_showNext = on;
    if (on)
        showNextPiece(0);
    else
        eraseNextPiece();
}

void GenericTetrix::updateNext()
{
    if (m_showNext)
        showNextPiece(0);
}

void GenericTetrix::showBoard()
{
    showPiece();
    for (int y = m_height - m_emptyTopRows - 1; y >= 0; --y)
        for (int x = 0; x < m_width; ++x)
            if (board(x, y))
                draw(x, y, board(x, y));
}

void GenericTetrix::hideBoard()
{
    erasePiece();
    for (int y = m_height - m_emptyTopRows - 1; y >= 0; --y)
        for (int x = 0; x < m_width; ++x)
            if (board(x, y))
                draw(x, y, 0);
}

void GenericTetrix::updateBoard(int x1, int y1, int x2, int y2, int onlyFilled)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    x2 = std::min(x2, m_width - 1);
    y2 = std::min(y2, m_height - 1);
    for (int i = std::max(y1, 0); i <= y2; ++i) {
        for (int j = std::max(x1, 0); j <= x2; ++j) {
            // Screen rows count from the top: with 22 rows, screen row 0 is board row 21.
            const int type = board(j, m_height - i - 1);
            if (!onlyFilled || type)
                draw(j, m_height - i - 1, type);
        }
    }
    showPiece();
}

void GenericTetrix::showPiece()
{
    if (m_currentRow == -1)
        return;
    for (int i = 0; i < 4; ++i)
        draw(m_currentColumn + m_currentPiece.getXCoord(i), m_currentRow - m_currentPiece.getYCoord(i),
             m_currentPiece.getType());
}

void GenericTetrix::erasePiece()
{
    if (m_currentRow == -1)
        return;
    for (int i = 0; i < 4; ++i)
        draw(m_currentColumn + m_currentPiece.getXCoord(i), m_currentRow - m_currentPiece.getYCoord(i), 0);
}

bool GenericTetrix::canMoveTo(int column, int row) const
{
    return m_currentRow != -1 && fits(m_currentPiece, column, row);
}

bool GenericTetrix::canPosition(const TetrixPiece& piece) const
{
    return m_currentRow != -1 && fits(piece, m_currentColumn, m_currentRow);
}

bool GenericTetrix::fits(const TetrixPiece& piece, int column, int row) const
{
    for (int i = 0; i < 4; ++i) {
        const int x = column + piece.getXCoord(i);
        const int y = row - piece.getYCoord(i);
        // The bounds are tested before cell, which does no check of its own. The falling piece is
        // not in the cells, so it cannot collide with itself.
        if (x < 0 || x >= m_width || y < 0 || y >= m_height || cell(x, y) != 0)
            return false;
    }
    return true;
}

void GenericTetrix::moveTo(int column, int row)
{
    if (m_currentRow != -1)
        optimizedMove(column, row, m_currentPiece);
    m_currentRow = row;
    m_currentColumn = column;
}

void GenericTetrix::position(const TetrixPiece& piece)
{
    optimizedMove(m_currentColumn, m_currentRow, piece);
}

// Draws only the squares that change: a square the old and the new place share keeps its colour
// unless the piece changes type.
void GenericTetrix::optimizedMove(int column, int row, const TetrixPiece& piece)
{
    struct Square
    {
        int x, y, type;
        bool unchanged;
    };
    // Four old squares and at most four new ones. An upright line piece moving down one row shares
    // three squares, so only two are drawn: the top one erased and a new one at the bottom.
    Square squares[8];
    int count = 0;
    for (int i = 0; i < 4; ++i)
        squares[count++] = {m_currentColumn + m_currentPiece.getXCoord(i), m_currentRow - m_currentPiece.getYCoord(i),
                            0, false};
    const bool sameType = m_currentPiece.getType() == piece.getType();
    for (int i = 0; i < 4; ++i) {
        const int x = column + piece.getXCoord(i);
        const int y = row - piece.getYCoord(i);
        Square* shared = std::find_if(squares, squares + 4, [&](const Square& s) { return s.x == x && s.y == y; });
        if (shared == squares + 4)
            squares[count++] = {x, y, piece.getType(), false};
        else if (sameType)
            shared->unchanged = true;
        else
            shared->type = piece.getType();
    }
    for (int i = 0; i < count; ++i)
        if (!squares[i].unchanged)
            draw(squares[i].x, squares[i].y, squares[i].type);
}

void GenericTetrix::gluePiece()
{
    for (int i = 0; i < 4; ++i)
        board(m_currentColumn + m_currentPiece.getXCoord(i), m_currentRow - m_currentPiece.getYCoord(i)) =
            m_currentPiece.getType();
    // The highest square sets the new limit: on an empty board of 22 rows, a piece reaching row 1
    // leaves 22 - 1 - 1 = 20 empty rows.
    const int top = m_currentRow - m_currentPiece.getMinY();
    if (top >= m_height - m_emptyTopRows)
        m_emptyTopRows = m_height - top - 1;
}

void GenericTetrix::internalPieceDropped(int dropHeight)
{
    gluePiece();
    // The level goes first because updateLevel and updateRemoved may both restart one timer, and
    // the pause for removed rows must win.
    if (++m_piecesDropped % PIECESPERLEVEL == 0)
        updateLevel(++m_level);
    // removeFullLines adds 10 for each row before the score is reported, so a drop of 12 rows that
    // fills two gives 7 + 12 + 20 = 39.
    m_score += 7 + dropHeight;
    removeFullLines();
    updateScore(m_score);
    pieceDropped(dropHeight);
}

bool GenericTetrix::rowFull(int y) const
{
    for (int x = 0; x < m_width; ++x)
        if (cell(x, y) == 0)
            return false;
    return true;
}

// All full rows of one landing go in one pass: every other row moves down by the number of full
// rows found below it.
void GenericTetrix::removeFullLines()
{
    const int top = m_height - m_emptyTopRows;
    int first = 0;
    while (first < top && !rowFull(first))
        ++first;
    if (first == top)
        return;
    int removed = 1;
    // With rows 0 and 2 full out of four, row 1 moves to 0 and row 3 to 1, and rows 2 and 3 are
    // cleared at the end. Writing only to lower rows leaves those still to be tested untouched.
    for (int y = first + 1; y < top; ++y) {
        if (rowFull(y)) {
            ++removed;
            continue;
        }
        for (int x = 0; x < m_width; ++x) {
            if (board(x, y - removed) != board(x, y)) {
                board(x, y - removed) = board(x, y);
                draw(x, y - removed, board(x, y));
            }
        }
    }
    m_emptyTopRows += removed;
    m_linesRemoved += removed;
    updateRemoved(m_linesRemoved);
    m_score += 10 * removed;
    clearRows(m_height - m_emptyTopRows, m_height - m_emptyTopRows + removed - 1);
}

void GenericTetrix::clearRows(int from, int to)
{
    for (int y = from; y <= to; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (board(x, y)) {
                draw(x, y, 0);
                board(x, y) = 0;
            }
        }
    }
}

void GenericTetrix::showNextPiece(int erase)
{
    const TetrixPiece& p = m_nextPiece;
    // Centres the shape in a box four squares wide: an upright line spans 0 columns and 3 rows, so
    // dx is 1 and dy is 0.
    const int dx = (3 - (p.getMaxX() - p.getMinX())) / 2;
    const int dy = (3 - (p.getMaxY() - p.getMinY())) / 2;
    for (int i = 0; i < 4; ++i)
        drawNextSquare(p.getXCoord(i) - p.getMinX() + dx, p.getYCoord(i) - p.getMinY() + dy, erase ? 0 : p.getType());
}

// The random rows count as filled at once, so that rows removed over them are scanned.
void GenericTetrix::clearBoard(int randomRows)
{
    randomRows = std::clamp(randomRows, 0, m_height - 1);
    // Before the random rows are drawn, or erasing the old piece could blank some of their
    // squares.
    erasePiece();
    for (int y = m_height - m_emptyTopRows - 1; y >= randomRows; --y)
        clearRows(y, y);
    for (int y = 0; y < randomRows; ++y)
        fillRandom(y);
    m_emptyTopRows = m_height - randomRows;
}

void GenericTetrix::fillRandom(int row)
{
    int empty = 0;
    for (int x = 0; x < m_width; ++x) {
        board(x, row) = TetrixPiece::randomValue(7);
        if (board(x, row) == 0)
            ++empty;
    }
    // A full row gets one hole, or it would vanish at the next landing; a wholly empty one gets a
    // square of type 1 to 6.
    if (empty == 0)
        board(TetrixPiece::randomValue(m_width), row) = 0;
    else if (empty == m_width)
        board(TetrixPiece::randomValue(m_width), row) = TetrixPiece::randomValue(6) + 1;
    for (int x = 0; x < m_width; ++x)
        draw(x, row, board(x, row));
}

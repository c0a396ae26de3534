/*
 * Runs the game on one timer that does two jobs: it lets the piece fall, and after removed rows it
 * times a short wait before the next piece. Keys and timer ticks call the rules in the base class,
 * which call back through the virtual operations to ask for repaints, emit signals or set the
 * timer. Painting works the other way, from the damaged area to the cells it covers.
 */
#include "qtetrixboard.h"

#include "drawtetrixbutton.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int BOARDWIDTH = 10;
constexpr int BOARDHEIGHT = 22;
constexpr int PAUSEAFTERLINES = 500;

int fallPeriod(int level)
{
    // Milliseconds per row: 500 at level 1, 200 at level 4.
    return 1000 / (level + 1);
}

} // namespace

QTetrixBoard::QTetrixBoard(QWidget* parent)
    : QFrame(parent),
      GenericTetrix(BOARDWIDTH, BOARDHEIGHT),
      m_timer(this),
      m_timeoutTime(fallPeriod(getLevel())),
      m_colours{QColor(200, 100, 100), QColor(100, 200, 100), QColor(100, 100, 200), QColor(200, 200, 100),
                QColor(200, 100, 200), QColor(100, 200, 200), QColor(218, 170, 0)}
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    connect(&m_timer, &QTimer::timeout, this, &QTetrixBoard::timeout);
}

QRect QTetrixBoard::squareRect(int x, int y) const
{
    return QRect(m_xOffset + x * m_blockWidth, m_yOffset + (y - 1) * m_blockHeight, m_blockWidth, m_blockHeight);
}

void QTetrixBoard::startGame(int gameType, int randomRows)
{
    if (m_isPaused)
        return;
    // Cleared before the base call, which can end in gameOver and set it again.
    m_noGame = false;
    // A new game during the pause after removed rows must not get a second piece from the timer.
    m_waitingAfterLine = false;
    GenericTetrix::startGame(gameType, randomRows);
}

void QTetrixBoard::timeout()
{
    if (!m_waitingAfterLine) {
        oneLineDown();
        return;
    }
    m_timer.stop();
    m_waitingAfterLine = false;
    newPiece();
    m_timer.start(m_timeoutTime);
}

void QTetrixBoard::key(QKeyEvent* e)
{
    keyPressEvent(e);
}

void QTetrixBoard::start()
{
    startGame(0, 0);
}

void QTetrixBoard::pause()
{
    if (m_noGame)
        return;
    m_isPaused = !m_isPaused;
    if (m_isPaused) {
        m_timer.stop();
        hideBoard();
    } else {
        // A wait after removed rows also resumes here; its flag is still set, so the next tick
        // deals the piece.
        m_timer.start(m_timeoutTime);
    }
    update();
}

void QTetrixBoard::keyPressEvent(QKeyEvent* e)
{
    // During the wait the rules still hold the landed piece, and a key could move it or land it
    // twice.
    if (m_noGame || m_isPaused || m_waitingAfterLine) {
        e->ignore();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Space:
        dropDown();
        break;
    case Qt::Key_D:
        oneLineDown();
        break;
    case Qt::Key_Left:
        moveLeft(1);
        break;
    case Qt::Key_Right:
        moveRight(1);
        break;
    case Qt::Key_Up:
        rotateLeft();
        break;
    case Qt::Key_Down:
        rotateRight();
        break;
    default:
        e->ignore();
        return;
    }
    e->accept();
}

void QTetrixBoard::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // A board of 153 by 333 pixels gives cells of (153 - 3) / 10 = 15 by (333 - 3) / 22 = 15.
    m_blockWidth = (e->size().width() - 3) / BOARDWIDTH;
    m_blockHeight = (e->size().height() - 3) / BOARDHEIGHT;
    m_xOffset = 1;
    m_yOffset = 1;
}

void QTetrixBoard::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    QPainter painter(this);
    // Set only while this painter lives; drawSquare paints through it and otherwise just schedules
    // a repaint.
    m_paintPainter = &painter;
    drawContents(&painter, e->rect() & contentsRect());
    m_paintPainter = nullptr;
}

void QTetrixBoard::drawContents(QPainter* painter, const QRect& area)
{
    if (m_isPaused) {
        painter->drawText(contentsRect(), Qt::AlignCenter, tr("Press") + QStringLiteral(" \"") + tr("Pause") + '"');
        return;
    }
    // A board squeezed below one pixel per cell shows nothing.
    if (m_xOffset == -1 || m_blockWidth <= 0 || m_blockHeight <= 0 || area.isEmpty())
        return;
    auto limit = [](int value, int top) { return std::clamp(value, 0, top); };
    // With 15-pixel cells, an area from x = 31 to 60 covers columns 30 / 15 = 2 to 59 / 15 = 3.
    const int firstColumn = limit((area.left() - m_xOffset) / m_blockWidth, boardWidth() - 1);
    const int lastColumn = limit((area.right() - m_xOffset) / m_blockWidth, boardWidth() - 1);
    const int firstRow = limit((area.top() - m_yOffset) / m_blockHeight, boardHeight() - 1);
    const int lastRow = limit((area.bottom() - m_yOffset) / m_blockHeight, boardHeight() - 1);
    updateBoard(firstColumn, firstRow, lastColumn, lastRow, 1);
}

void QTetrixBoard::gameOver()
{
    m_timer.stop();
    m_noGame = true;
    emit gameOverSignal();
}

void QTetrixBoard::drawSquare(int x, int y, int type)
{
    // No resize event yet, so the cell size is not known.
    if (m_xOffset == -1)
        return;
    const QRect r = squareRect(x, y);
    if (m_paintPainter)
        drawTetrixButton(m_paintPainter, r.x(), r.y(), r.width(), r.height(), colour(type), nullptr);
    else
        update(r);
}

void QTetrixBoard::drawNextSquare(int x, int y, int type)
{
    emit drawNextSquareSignal(x, y, colour(type));
}

void QTetrixBoard::updateRemoved(int total)
{
    // startGame reports 0, which must not begin a wait.
    if (total > 0) {
        m_timer.stop();
        m_timer.start(PAUSEAFTERLINES);
        m_waitingAfterLine = true;
    }
    emit updateRemovedSignal(total);
}

void QTetrixBoard::updateScore(int score)
{
    emit updateScoreSignal(score);
}

void QTetrixBoard::updateLevel(int level)
{
    // startGame reports level 1 through here, and that is what starts the timer of a new game.
    m_timer.stop();
    m_timeoutTime = fallPeriod(level);
    m_timer.start(m_timeoutTime);
    emit updateLevelSignal(level);
}

void QTetrixBoard::pieceDropped(int)
{
    // During the wait timeout deals the next piece; dealing here too would give two.
    if (!m_waitingAfterLine)
        newPiece();
}

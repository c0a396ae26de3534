#pragma once

#include <QWidget>

class QLCDNumber;
class QPushButton;
class QTetrixBoard;
class ShowNextPiece;

// The falling-blocks game's window: board, next piece, score, level and lines, and the buttons.
// A top-level window that deletes itself when closed.
class QTetrix : public QWidget
{
    Q_OBJECT

public:
    explicit QTetrix(QWidget* parent = nullptr);

    QTetrixBoard* board() const { return m_board; }

public slots:
    void gameOver() {}
    void quit();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void addLabel(const QString& text, const QRect& geometry);

    QTetrixBoard* m_board;
    ShowNextPiece* m_showNext;
    QLCDNumber* m_showScore;
    QLCDNumber* m_showLevel;
    QLCDNumber* m_showLines;
    QPushButton* m_quitButton;
    QPushButton* m_startButton;
    QPushButton* m_pauseButton;
};

#pragma once

#include <QFrame>

class QColor;
class QPainter;

// The box that shows the next piece. It keeps no picture of its own: every repaint asks the board
// (through update()) to draw the next piece into it again.
class ShowNextPiece : public QFrame
{
    Q_OBJECT

public:
    explicit ShowNextPiece(QWidget* parent = nullptr);

signals:
    // Not QWidget::update(): asks the board to draw the next piece during this view's repaint.
    void update();

public slots:
    void drawNextSquare(int x, int y, QColor* colour);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int m_blockWidth = 0;
    int m_blockHeight = 0;
    int m_xOffset = -1;
    int m_yOffset = 0;
    QPainter* m_paintPainter = nullptr;
};

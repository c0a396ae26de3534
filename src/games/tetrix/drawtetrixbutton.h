#pragma once

class QColor;
class QPainter;
class QWidget;

// One cell of the falling-blocks game: a raised square in the colour, or, without a colour, the
// widget's background (or the painter's, without a widget).
void drawTetrixButton(QPainter* painter, int x, int y, int w, int h, const QColor* colour, QWidget* widget);

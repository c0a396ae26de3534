#pragma once

// What a widget draws of its texts, read off its painting rather than off its properties.
#include <QList>
#include <QRectF>
#include <QStringList>

class QWidget;

// The texts the widget's style draws when the widget paints itself, in order, as they read: the
// shortcut marks of a text drawn with them are read as the style reads them ("&&" is one "&").
QStringList drawnTexts(QWidget& widget);

// A run of text as the painter put it on the widget: its characters once the widget's own painting
// has shortened it or broken it into lines, and where it stands, in the widget's coordinates.
struct PaintedText
{
    QString text;
    QRectF area;
};

// Every run of text the widget's painting puts down, its children's too, in the order it is drawn.
// A text the widget draws itself, past its style, shows here as well, and so do the lines into
// which a drawn text breaks.
QList<PaintedText> paintedTexts(QWidget& widget);

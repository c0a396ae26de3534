#pragma once

// What a widget draws of its texts, read off its painting rather than off its properties.
#include <QStringList>

class QWidget;

// The texts the widget's style draws when the widget paints itself, in order, as they read: the
// shortcut marks of a text drawn with them are read as the style reads them ("&&" is one "&").
QStringList drawnTexts(QWidget& widget);

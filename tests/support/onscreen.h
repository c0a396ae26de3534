#pragma once

// A window as a person sees it on a small screen: all of it, frame included, on the free area of
// the screen, and its buttons where the mouse reaches them.
#include <QString>

#include <gtest/gtest.h>

class QAbstractButton;
class QWidget;

// Waits for the window, frame included, to lie on the free area of its screen: a window takes its
// place just after it shows. The failure names both rectangles.
::testing::AssertionResult liesOnScreen(const QWidget& window);

// The shown, enabled button of the window that carries the text, read without the mnemonic mark;
// null when there is none.
QAbstractButton* shownButton(QWidget* window, const QString& text);

// Whether the whole button lies on the screen, where a person can point at it.
::testing::AssertionResult buttonOnScreen(const QAbstractButton* button);

// Clicks at the middle of the button on the screen as the window system delivers a person's click:
// to its window, which hands it to whatever lies there. Whether the click reached the button: not
// when the button is cut off by the window's edge or lies beyond the screen's.
::testing::AssertionResult clickLands(QAbstractButton* button);

#pragma once

// Controls inside a shown window used as a person uses them.
#include <QPoint>
#include <QString>

class QAbstractButton;
class QAbstractSpinBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTreeWidget;
class QWidget;

// Opens the box's list with a click and chooses the item of that text in it; a failure when there is
// none.
void chooseItem(QComboBox* box, const QString& text);

// Replaces the text of the line edit by typing: a click into it, Ctrl+A and the keys, or Delete for
// an empty text.
void typeText(QLineEdit* edit, const QString& text);

// Replaces what a number box shows by typing: a click into its field, Ctrl+A, the keys and Return,
// which commits the number.
void typeNumber(QAbstractSpinBox* box, const QString& text);

// Types over what a number box shows as typeNumber does, but stops short of Return: the box shows
// the number and keeps the focus, and has not taken it yet. False when the box took no focus.
bool typeNumberUnconfirmed(QAbstractSpinBox* box, const QString& text);

// Types the text into a table cell, scrolled into view: a double click on the cell opens its editor,
// what it holds is replaced and Return takes it. False when the cell opened no editor: it takes no
// typing.
[[nodiscard]] bool typeIntoCell(QTableWidget* table, int row, int column, const QString& text);

// Types the text into a table cell as typeIntoCell does, but stops short of Return: the cell's
// editor shows the text and keeps the focus, and the table has not taken it yet. The editor; null
// when the cell opened none.
QLineEdit* typeIntoCellUnconfirmed(QTableWidget* table, int row, int column, const QString& text);

// Clicks the top-level item of that text in the tree; a failure when there is none.
void clickItem(QTreeWidget* tree, const QString& text);

// Rests the pointer on the widget at p and gives back the tooltip's text as it shows: markup is read
// as the tip reads it, its line breaks are '\n'. Empty when no tip comes.
// The widget's window is first moved, as a person drags it, so that p lies on the screen: the
// pointer reaches nothing beyond the screen's edges. As for a person, p must show in its window (not
// scrolled away or beyond a parent's edge), no other window may lie over it, no mouse button may be
// held, and the window must be the active one. A tip that runs past the screen's edge is a failure.
QString toolTipAt(QWidget* widget, QPoint p);

// Clicks a check box or radio button on its indicator, where a person clicks it: the middle of a
// wide box may be empty space that takes no click.
void clickIndicator(QAbstractButton* button);

// The characters a label shows: its text, or, where the label reads the text as markup, what the
// markup draws, its lines separated by '\n'.
QString shownText(const QLabel& label);

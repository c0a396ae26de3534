#pragma once

// Controls inside a shown window used as a person uses them.
#include <QString>

class QAbstractButton;
class QAbstractSpinBox;
class QComboBox;
class QLineEdit;
class QTableWidget;
class QTreeWidget;

// Opens the box's list with a click and chooses the item of that text in it; a failure when there is
// none.
void chooseItem(QComboBox* box, const QString& text);

// Replaces the text of the line edit by typing: a click into it, Ctrl+A and the keys, or Delete for
// an empty text.
void typeText(QLineEdit* edit, const QString& text);

// Replaces what a number box shows by typing: a click into its field, Ctrl+A, the keys and Return,
// which commits the number.
void typeNumber(QAbstractSpinBox* box, const QString& text);

// Types the text into a table cell, scrolled into view: a double click on the cell opens its editor,
// what it holds is replaced and Return takes it. False when the cell opened no editor: it takes no
// typing.
[[nodiscard]] bool typeIntoCell(QTableWidget* table, int row, int column, const QString& text);

// Clicks the top-level item of that text in the tree; a failure when there is none.
void clickItem(QTreeWidget* tree, const QString& text);

// Clicks a check box or radio button on its indicator, where a person clicks it: the middle of a
// wide box may be empty space that takes no click.
void clickIndicator(QAbstractButton* button);

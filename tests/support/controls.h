#pragma once

// Controls inside a shown window used as a person uses them.
#include <QString>

class QComboBox;

// Opens the box's list with a click and chooses the item of that text in it; a failure when there is
// none.
void chooseItem(QComboBox* box, const QString& text);

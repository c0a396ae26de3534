#pragma once

#include <QPixmap>
#include <QString>

// A block's picture with the number of its robot channel drawn into it, in the interface font
// (10 points unless told), placed by the alignment (for example right and bottom). GUI thread only.
QPixmap numberedPicture(const QString& baseName, unsigned number, Qt::Alignment alignment, int pointSize = 10);

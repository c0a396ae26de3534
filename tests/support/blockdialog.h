#pragma once

// A block's dialog used as a person uses it: its numbered page buttons at the left edge and the
// close box in its title bar.
#include "nodedialog.h"

#include <QTest>

inline void showPage(NodeDialog* dialog, int page)
{
    const int button = int(dialog->buttonPages().indexOf(page));
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(8, 26 + 12 * button));
}

inline void closeByBox(NodeDialog* dialog)
{
    QTest::mouseClick(dialog, Qt::LeftButton, {}, dialog->closeRect().center());
}

#pragma once

#include <QScrollArea>

// A scroll area that asks for all the room its widget needs: where the window has that room the
// widget shows whole and looks as it would without the area; where a small screen leaves the window
// less, the widget scrolls and what stands beside the area (a dialog's buttons) stays in reach.
class FullSizeScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit FullSizeScrollArea(QWidget* parent);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
};

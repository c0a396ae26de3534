#pragma once

#include <QAbstractButton>

// The close box in a block dialog's title bar: a white cross on the bar's colour. As with the page
// buttons, the dialog answers the mouse on it and the box lets the mouse through; the keyboard
// reaches it with Tab and presses it with Space, and it shows the focus as the style does.
class DialogCloseBox : public QAbstractButton
{
    Q_OBJECT

public:
    explicit DialogCloseBox(QWidget* dialog);

    // Where the cross lies, in the dialog's coordinates; the box takes a pixel more on each side
    // for its focus sign.
    void placeFace(const QRect& face);

protected:
    void paintEvent(QPaintEvent* event) override;
};

#pragma once

#include <QAbstractButton>

// One of a block dialog's numbered page buttons at its left edge: green while its page is shown,
// grey otherwise. The dialog answers the mouse over its whole frame itself, pressing a button as
// the mouse goes down, so the button lets the mouse through; it is there for the keyboard, which
// reaches it with Tab and presses it with Space, and it shows the focus as the style does.
class DialogPageButton : public QAbstractButton
{
    Q_OBJECT

public:
    // place: the button's place from the top, 0 for the first; it shows place + 1.
    DialogPageButton(QWidget* dialog, int place);

    bool isCurrent() const { return m_current; }
    void setCurrent(bool on);
    // Where the face of the button lies, in the dialog's coordinates; the button takes a pixel
    // more on each side for its focus sign.
    void placeFace(const QRect& face);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_current = false;
};

#pragma once

#include <QMargins>
#include <QObject>

class QWidget;

// Keeps a top-level window inside the free area of its screen, frame included: a school screen of
// 800 x 600 must show every window whole, its buttons within reach of the mouse. When the window is
// shown, whenever its size changes and once the window manager has framed it, the window is made no
// larger than that area and moved, as little as needed, so that all of it lies inside. A window
// that fits is left where it is, so on a larger screen nothing changes, and one that the user drags
// partly off the screen stays where he put it. What a smaller window cannot show is its own
// business: a page in a scroll area, for instance.
class ScreenFit : public QObject
{
    Q_OBJECT

public:
    // Keeps the window inside from now on, for as long as it lives.
    static void keep(QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScreenFit(QWidget* window);

    void fit(bool place);
    void placed();

    QWidget* m_window;
    // Whether the window has its place: a dialog is centred on its parent only after it was shown.
    bool m_placed = false;
    bool m_fitting = false;
    QMargins m_frame;
};

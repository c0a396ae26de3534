#pragma once

#include <QPixmap>
#include <QSize>
#include <QWidget>

class KeyFilter;

// The demo-mode overlay beside the pointer: one 30 x 30 cell each for the mouse (its held or
// double-clicked buttons), Shift, Ctrl, Del and Esc, while held.
class DemoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DemoWidget(KeyFilter* filter);

    // Sizes the overlay to the cells to show and repaints it.
    void refresh();
    int cellCount() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap keyPicture(const QString& text) const;
    QPixmap mousePicture() const;

    int m_buttonHeight;
    QSize m_cell{30, 30};
    KeyFilter* m_filter;
    QPixmap m_shift;
    QPixmap m_ctrl;
    QPixmap m_del;
    QPixmap m_esc;
};

#pragma once

#include <QWidget>

// Page 0 of a block dialog: the sub-type selector and the block's own content.
class CustomWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CustomWidget(QWidget* parent) : QWidget(parent) {}

signals:
    void mouseEnter();

protected:
    void enterEvent(QEnterEvent*) override { emit mouseEnter(); }
};

#pragma once

#include <QTextEdit>

class FocusEdge;

// The field in which a program's description is written. Tab leads on to the next control, as from
// every other field: a description needs no tab characters. While it has the focus a line along its
// edge says so, as on the canvas; its caret alone is a thin blinking line that is easily missed.
class DescriptionEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit DescriptionEdit(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FocusEdge* m_focusEdge;
};

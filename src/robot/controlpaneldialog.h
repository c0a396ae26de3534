#pragma once

#include "controlpanel.h"
#include "nodedialog.h"

#include <QMap>

class QAbstractButton;
class QSlider;

// The control panel's remote: a pad of eleven picture buttons (eight directions, two turns and
// stop) over the speed slider. It keeps nothing of its own: every press and slider move goes
// straight to the block, also while the program runs.
class ControlPanelDialog : public NodeDialog
{
    Q_OBJECT

public:
    ControlPanelDialog(DialogView* view, ControlPanel* block);

    QAbstractButton* button(ControlPanel::Button b) const { return m_buttons.value(b); }
    QSlider* speedSlider() const { return m_speed; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void on_speed_valueChanged(int value);

private:
    void press(ControlPanel::Button b);

    ControlPanel* m_block;
    QMap<ControlPanel::Button, QAbstractButton*> m_buttons;
    QSlider* m_speed = nullptr;
};

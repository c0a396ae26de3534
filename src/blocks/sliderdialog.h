#pragma once

#include "nodedialog.h"

class QSlider;
class QSpinBox;
class Slider;

// The slider block's position and, outside kiosk mode, its range. The widgets keep the three
// numbers in order through their own signals: a lower end above the position or the upper end
// moves both, and each move reaches the block.
class SliderDialog : public NodeDialog
{
    Q_OBJECT

public:
    static constexpr int RANGELIMIT = 1000;

    SliderDialog(DialogView* view, Slider* block);

    QSlider* slider() const { return m_slider; }
    // Null in kiosk mode.
    QSpinBox* minBox() const { return m_minSpinBox; }
    QSpinBox* maxBox() const { return m_maxSpinBox; }

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private slots:
    void on_slider_valueChanged(int value);
    void on_min_valueChanged(int min);
    void on_max_valueChanged(int max);

private:
    void addRangeBoxes(QWidget* content, class QVBoxLayout* layout);

    Slider* m_block;
    QSlider* m_slider = nullptr;
    QSpinBox* m_minSpinBox = nullptr;
    QSpinBox* m_maxSpinBox = nullptr;
};

#include "sliderdialog.h"

#include "slider.h"

#include "core/tesview.h"

#include <QHBoxLayout>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

SliderDialog::SliderDialog(DialogView* view, Slider* block) : NodeDialog(view, block, {}), m_block(block) {}

// Every widget shows the block's number before it is connected, so building the page changes
// nothing: a loaded position outside the range stays on the output until the user moves the slider.
QWidget* SliderDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    m_slider = new QSlider(Qt::Horizontal, content);
    m_slider->setMinimum(m_block->minimum());
    m_slider->setMaximum(m_block->maximum());
    m_slider->setValue(m_block->value());
    m_slider->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_slider);
    connect(m_slider, &QSlider::valueChanged, this, &SliderDialog::on_slider_valueChanged);
    // Kiosk users move the slider but do not change its range.
    if (!TesView::isKiosk)
        addRangeBoxes(content, layout);
    return content;
}

void SliderDialog::addRangeBoxes(QWidget* content, QVBoxLayout* layout)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    layout->addLayout(row);
    m_minSpinBox = new QSpinBox(content);
    m_minSpinBox->setRange(-RANGELIMIT, RANGELIMIT);
    m_minSpinBox->setValue(m_block->minimum());
    connect(m_minSpinBox, &QSpinBox::valueChanged, this, &SliderDialog::on_min_valueChanged);
    row->addWidget(m_minSpinBox);
    row->addStretch(1);
    m_maxSpinBox = new QSpinBox(content);
    m_maxSpinBox->setRange(m_block->minimum(), RANGELIMIT);
    m_maxSpinBox->setValue(m_block->maximum());
    connect(m_maxSpinBox, &QSpinBox::valueChanged, this, &SliderDialog::on_max_valueChanged);
    row->addWidget(m_maxSpinBox);
}

void SliderDialog::on_slider_valueChanged(int value)
{
    m_block->setValue(value);
    setEdited();
}

void SliderDialog::on_min_valueChanged(int min)
{
    m_block->setMinimum(min);
    m_slider->setMinimum(min);
    m_maxSpinBox->setMinimum(min);
    setEdited();
}

void SliderDialog::on_max_valueChanged(int max)
{
    m_block->setMaximum(max);
    m_slider->setMaximum(max);
    setEdited();
}

/*
 * Lays out the button pad from the block's own table and puts the speed slider below it. Clicks
 * and slider moves are passed on to the block at once, as long as node() still returns one.
 */
#include "controlpaneldialog.h"

#include "core/pictures.h"

#include <QGridLayout>
#include <QPushButton>
#include <QSlider>

ControlPanelDialog::ControlPanelDialog(DialogView* view, ControlPanel* block)
    : NodeDialog(view, block, {}), m_block(block)
{}

// Nothing takes the keyboard focus, so keys keep going to the editor. The slider shows the
// block's speed before it is connected: building the page changes nothing.
QWidget* ControlPanelDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);
    for (const ControlPanel::ButtonPlace& place : ControlPanel::buttons()) {
        auto* button = new QPushButton(content);
        const QPixmap face = picture(QString::fromLatin1(place.picture));
        button->setIcon(face);
        button->setIconSize(face.size());
        button->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(button, place.row, place.column);
        m_buttons.insert(place.button, button);
    }
    m_speed = new QSlider(Qt::Horizontal, content);
    // The range comes before the value: a slider clamps to its current range, and the default one
    // ends at 99, so a speed of 100 would be shown as 99.
    m_speed->setRange(ControlPanel::MINSPEED, ControlPanel::MAXSPEED);
    m_speed->setValue(m_block->speed());
    m_speed->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_speed, 3, 0, 1, 5);
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it) {
        // Copied out of the map, because the lambda runs long after the iterator is gone.
        const ControlPanel::Button b = it.key();
        connect(it.value(), &QAbstractButton::clicked, this, [this, b] { press(b); });
    }
    connect(m_speed, &QSlider::valueChanged, this, &ControlPanelDialog::on_speed_valueChanged);
    return content;
}

void ControlPanelDialog::press(ControlPanel::Button b)
{
    // m_block is a plain pointer that is not cleared here, so node() decides whether it may still
    // be used.
    if (node())
        m_block->press(b);
}

void ControlPanelDialog::on_speed_valueChanged(int value)
{
    if (node())
        m_block->setSpeed(value);
}

/*
 * Builds the page and ties its controls to the block. The name stays in the edit field until Apply
 * writes it to the block and announces it with nodeNameChanged(); Cancel reads the block's name
 * back into the field. The check box needs no Apply, as each toggle writes straight to the block.
 */
#include "settingswidget.h"

#include "namevalidator.h"

#include "nodes/statenode.h"
#include "sheet/projectfile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SettingsWidget::SettingsWidget(QWidget* parent, StateNode* node) : QWidget(parent), m_node(node)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Name:"), this));
    m_nameEdit = new QLineEdit(node->getDescriptor().getMainName(), this);
    // No more than a project file may hold in a name, so that the program loads again.
    m_nameEdit->setMaxLength(ProjectFile::MAXNAME);
    m_nameEdit->setValidator(new NameValidator(m_nameEdit));
    nameRow->addWidget(m_nameEdit);
    layout->addLayout(nameRow);
    m_activeBox = new QCheckBox(tr("Active"), this);
    // Set before toggled is connected below, so that showing the present state does not write it
    // back to the block.
    m_activeBox->setChecked(node->isNextActive());
    layout->addWidget(m_activeBox);
    layout->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* buttons = new QHBoxLayout;
    m_applyButton = new QPushButton(QCoreApplication::translate("QObject", "Apply"), this);
    m_cancelButton = new QPushButton(QCoreApplication::translate("QObject", "Cancel"), this);
    buttons->addWidget(m_applyButton);
    buttons->addSpacerItem(new QSpacerItem(1, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);
    resize(sizeHint());
    connect(m_applyButton, &QPushButton::clicked, this, &SettingsWidget::applyClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &SettingsWidget::cancelClicked);
    connect(m_activeBox, &QCheckBox::toggled, this, &SettingsWidget::on_activate_toggled);
}

// The name is taken as typed, spaces included; only an empty one is refused.
void SettingsWidget::applyClicked()
{
    // An empty field gets the block's present name back, and no signal goes out.
    if (m_nameEdit->text().isEmpty()) {
        cancelClicked();
        return;
    }
    m_node->setMainName(m_nameEdit->text());
    // Comes after the block has been given the name, so receivers run when the change is done.
    emit nodeNameChanged();
}

void SettingsWidget::cancelClicked()
{
    m_nameEdit->setText(m_node->getDescriptor().getMainName());
}

void SettingsWidget::on_activate_toggled(bool on)
{
    m_node->setNextActive(on);
}

/*
 * Builds the widgets and layouts first and sets their texts last, in one method that can run
 * again. It checks neither radio button and connects no signal; the derived page picks the first
 * choice and reads it back.
 */
#include "stepmodeoptionsbase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

StepmodeOptionsBase::StepmodeOptionsBase(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StepmodeOptionsBase"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    useAsDefaultCb = new QCheckBox(this);
    useAsDefaultCb->setObjectName(QStringLiteral("useAsDefaultCb"));
    layout->addWidget(useAsDefaultCb);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    stepmodeGroup = new QGroupBox(this);
    stepmodeGroup->setObjectName(QStringLiteral("stepmodeGroup"));
    auto* group = new QGridLayout(stepmodeGroup);
    group->setContentsMargins(11, 11, 11, 11);
    group->setSpacing(6);
    group->setAlignment(Qt::AlignTop);
    parallelRb = new QRadioButton(stepmodeGroup);
    parallelRb->setObjectName(QStringLiteral("parallelRb"));
    sequentiellRb = new QRadioButton(stepmodeGroup);
    sequentiellRb->setObjectName(QStringLiteral("sequentiellRb"));
    group->addWidget(parallelRb, 0, 0);
    group->addWidget(sequentiellRb, 1, 0);
    // The button group is no widget and places nothing: it only ties the two choices together so
    // that checking one unchecks the other, while the grid above sets their positions.
    stepmodeButtons = new QButtonGroup(this);
    stepmodeButtons->setExclusive(true);
    stepmodeButtons->addButton(parallelRb);
    stepmodeButtons->addButton(sequentiellRb);
    row->addWidget(stepmodeGroup);
    row->addItem(new QSpacerItem(411, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(51, 115, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Has to come last, as it uses the widgets created above. A virtual call from a constructor
    // would not reach an override in a derived class anyway; the qualified name makes that plain.
    StepmodeOptionsBase::languageChange();
}

void StepmodeOptionsBase::languageChange()
{
    setWindowTitle(tr("Stepmode"));
    useAsDefaultCb->setText(tr("use settings as default"));
    stepmodeGroup->setTitle(tr("Stepmode"));
    parallelRb->setText(tr("Stable"));
    sequentiellRb->setText(tr("Fast"));
}

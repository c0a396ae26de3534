/*
 * Builds the form in code and sets its visible texts in one separate method, which can run again
 * to renew them.
 */
#include "joystickoptionsbase.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

JoystickOptionsBase::JoystickOptionsBase(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JoystickOptionsBase"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    scanPb = new QPushButton(this);
    scanPb->setObjectName(QStringLiteral("scanPb"));
    row->addWidget(scanPb);
    row->addItem(new QSpacerItem(206, 21, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    list = new QListWidget(this);
    list->setObjectName(QStringLiteral("list"));
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The blank entry must exist before languageChange() runs, since that method writes to item 0
    // without checking for it.
    list->addItem(QString());
    layout->addWidget(list);
    // Called last, when the button and the list exist. The qualified name states that this class's
    // version runs, as it would anyway during construction.
    JoystickOptionsBase::languageChange();
}

void JoystickOptionsBase::languageChange()
{
    setWindowTitle(tr("Joystick"));
    scanPb->setText(tr("Scan"));
    list->item(0)->setText(tr("New Item"));
}

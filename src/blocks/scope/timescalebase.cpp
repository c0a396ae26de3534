#include "timescalebase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

TimeScaleBase::TimeScaleBase(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TimeScaleBase"));
    // No minimum of its own: a layout takes one given in place of what the texts need, and the
    // panel's page, shrunk to it by the grip, pressed "100ms / XDiv" and "Copy" into it.
    // Fixed, the panel is never laid out smaller than its texts ask.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(11, 11, 11, 11);
    column->setSpacing(6);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(6);
    column->addLayout(buttons);
    plusPb = new QPushButton(this);
    minusPb = new QPushButton(this);
    for (QPushButton* b : {plusPb, minusPb}) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setMaximumWidth(30);
        buttons->addWidget(b);
    }
    timescale_Label = new QLabel(this);
    column->addWidget(timescale_Label);
    column->addItem(new QSpacerItem(51, 16, QSizePolicy::Minimum, QSizePolicy::Expanding));
    copyPb = new QPushButton(this);
    column->addWidget(copyPb);
    languageChange();
    resize(sizeHint().expandedTo(QSize(102, 118)));
}

void TimeScaleBase::languageChange()
{
    plusPb->setText(QStringLiteral("+"));
    minusPb->setText(QStringLiteral("-"));
    //: Kopieren
    copyPb->setText(tr("Copy"));
}

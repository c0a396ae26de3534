/*
 * Builds the form for a width and a height and leaves their meaning to the derived class. A click
 * on the button goes to a virtual slot that does nothing here; an override fills the inputs.
 */
#include "workspacesizeoptionsbase.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QSpinBox* sizeInput(QWidget* parent, const char* name)
{
    auto* input = new QSpinBox(parent);
    input->setObjectName(QLatin1String(name));
    // The spin box clamps values set from code as well: a canvas 150 wide shows as 200, and 200 is
    // what apply then reads. The arrows move by 200 from the current value, so 1050 goes to 1250.
    input->setRange(200, 20000);
    input->setSingleStep(200);
    return input;
}

QLabel* sizeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // The fixed width policy keeps the label at its size hint, so the input beside it takes the
    // rest of the line.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setMinimumWidth(10);
    return label;
}

} // namespace

WorkspaceSizeOptionsBase::WorkspaceSizeOptionsBase(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WorkspaceSizeOptionsBase"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    useAsDefaultCb = new QCheckBox(this);
    useAsDefaultCb->setObjectName(QStringLiteral("useAsDefaultCb"));
    layout->addWidget(useAsDefaultCb);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    changeSizeGb = new QGroupBox(this);
    changeSizeGb->setObjectName(QStringLiteral("changeSizeGb"));
    auto* group = new QVBoxLayout(changeSizeGb);
    group->setContentsMargins(11, 11, 11, 11);
    group->setSpacing(6);
    group->setAlignment(Qt::AlignTop);
    sizexLabel = sizeLabel(changeSizeGb, "sizexLabel");
    sizexInput = sizeInput(changeSizeGb, "sizexInput");
    sizeyLabel = sizeLabel(changeSizeGb, "sizeyLabel");
    sizeyInput = sizeInput(changeSizeGb, "sizeyInput");
    // Pairs each label with its input on a line of its own. The pairs copy the pointers, so all
    // four widgets must exist by now.
    for (auto [label, input] : {std::pair{sizexLabel, sizexInput}, std::pair{sizeyLabel, sizeyInput}}) {
        auto* line = new QHBoxLayout;
        line->addWidget(label);
        line->addWidget(input);
        group->addLayout(line);
    }
    fitPb = new QPushButton(changeSizeGb);
    fitPb->setObjectName(QStringLiteral("fitPb"));
    group->addWidget(fitPb);
    row->addWidget(changeSizeGb);
    row->addItem(new QSpacerItem(265, 31, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addLayout(row);
    layout->addItem(new QSpacerItem(56, 76, QSizePolicy::Minimum, QSizePolicy::Expanding));
    connect(fitPb, &QPushButton::clicked, this, &WorkspaceSizeOptionsBase::fitClicked);
    WorkspaceSizeOptionsBase::languageChange();
}

void WorkspaceSizeOptionsBase::languageChange()
{
    // The derived constructor runs after this and sets its own title over this one; a later call
    // puts this one back.
    setWindowTitle(tr("Workspace Size"));
    useAsDefaultCb->setText(tr("use settings as default"));
    changeSizeGb->setTitle(tr("Size"));
    sizexLabel->setText(tr("x:"));
    sizeyLabel->setText(tr("y:"));
    fitPb->setText(tr("Fit"));
}

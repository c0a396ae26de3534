#include "smoothdialog.h"

#include "smooth.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

SmoothDialog::SmoothDialog(DialogView* view, Smooth* block) : NodeDialog(view, block, {}), m_block(block) {}

QWidget* SmoothDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    //: Tiefe:
    layout->addWidget(new QLabel(tr("Depth:"), content));
    m_spinBox = new QSpinBox(content);
    m_spinBox->setRange(int(Smooth::MINDEPTH), int(Smooth::MAXDEPTH));
    m_spinBox->setValue(int(m_block->depth()));
    layout->addWidget(m_spinBox);
    connect(m_spinBox, &QSpinBox::valueChanged, this, &SmoothDialog::valueChanged);
    return content;
}

// The depth is saved with the program, so a change after a save must be saved again.
void SmoothDialog::valueChanged(int depth)
{
    m_block->setDepth(unsigned(depth));
    setEdited();
}

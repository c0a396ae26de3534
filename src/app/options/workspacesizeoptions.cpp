#include "workspacesizeoptions.h"

#include "core/tesview.h"
#include "sheet/statebase.h"

#include <QCheckBox>
#include <QGraphicsScene>
#include <QPushButton>
#include <QSpinBox>

namespace {

QSize canvasSize(const StateBase* sheet)
{
    return sheet->canvas()->sceneRect().size().toSize();
}

} // namespace

WorkspaceSizeOptions::WorkspaceSizeOptions(QWidget* parent, StateBase* sheet)
    : WorkspaceSizeOptionsBase(parent), m_sheet(sheet)
{
    setWindowTitle(tr("Workspace"));
    QSize size(TesView::options.canvasWidth, TesView::options.canvasHeight);
    if (m_sheet) {
        size = canvasSize(m_sheet);
        // A program loaded in kiosk mode shows its size and keeps it, as it keeps its blocks.
        setEnabled(!m_sheet->isReadOnly());
    } else {
        useAsDefaultCb->setChecked(true);
        useAsDefaultCb->setEnabled(false);
        fitPb->setEnabled(false);
    }
    sizexInput->setValue(size.width());
    sizeyInput->setValue(size.height());
}

void WorkspaceSizeOptions::fitClicked()
{
    if (!m_sheet)
        return;
    const QSize optimal = m_sheet->optimalCanvasSize();
    sizexInput->setValue(optimal.width());
    sizeyInput->setValue(optimal.height());
}

// The defaults take the values shown, not the size the canvas got: the program never shrinks
// below its blocks, the defaults are for programs yet to come.
void WorkspaceSizeOptions::apply()
{
    if (m_sheet && m_sheet->isReadOnly())
        return;
    const QSize size(sizexInput->value(), sizeyInput->value());
    if (m_sheet && canvasSize(m_sheet) != size)
        m_sheet->resizeCanvas(size);
    if (useAsDefaultCb->isChecked()) {
        TesView::options.canvasWidth = size.width();
        TesView::options.canvasHeight = size.height();
    }
}

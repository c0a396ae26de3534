/*
 * Supplies the parts shared by image dialogs: a viewer, a zoom label and the routing of update
 * events. Another thread calls postUpdateEvent, the event comes back as the updateCustomWidget
 * signal, and the slot here sends code 0 to the image hand-over and other codes to customUpdate.
 */
#include "imageblockdialog.h"

#include "core/crossthreadpost.h"
#include "kivdialogupdateevent.h"
#include "kivwidget.h"
#include "nodes/statenode.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

ImageBlockDialog::ImageBlockDialog(DialogView* view, StateNode* block)
    : NodeDialog(view, block, {}), m_imageBlock(block)
{}

ImageBlockDialog::~ImageBlockDialog()
{
    // The guarded pointer is null if the block was destroyed first, and then there is nobody to
    // notify.
    if (m_imageBlock)
        m_imageBlock->notifyDialogRemoval();
}

QLabel* ImageBlockDialog::makeZoomLabel(QWidget* parent)
{
    m_zoomLabel = new QLabel(parent);
    m_zoomLabel->setFrameStyle(QFrame::Panel | QFrame::Plain);
    m_zoomLabel->setLineWidth(1);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    // The page's size is fixed from its first layout, before any zoom is known: the label keeps
    // room for the widest zoom text, so the boxes beside it keep theirs.
    const int textWidth = m_zoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("8888 %"));
    // The frame takes its width on both sides: with a line width of 1 the label is 2 + 6 = 8
    // pixels wider than the text.
    m_zoomLabel->setFixedWidth(textWidth + 2 * m_zoomLabel->frameWidth() + 6);
    return m_zoomLabel;
}

void ImageBlockDialog::keepWhole(QComboBox* box)
{
    // With a fixed policy the layout uses the size hint as the exact width; the vertical policy is
    // kept.
    box->setSizePolicy(QSizePolicy::Fixed, box->sizePolicy().verticalPolicy());
}

KIVWidget* ImageBlockDialog::makeViewer(QWidget* parent, QBoxLayout* layout)
{
    auto* viewer = new KIVWidget(parent);
    setViewer(viewer);
    // Stretch 1 gives the viewer the height left over by the top row.
    layout->addWidget(viewer, 1);
    connect(viewer, &KIVWidget::imageSizeChanged, this, &ImageBlockDialog::kivWidgetSizeChanged_Slot);
    // Call makeViewer once per dialog, since a second call would connect this signal again and
    // handle each update twice.
    connect(this, &NodeDialog::updateCustomWidget, this, &ImageBlockDialog::updateCustomWidget_Slot);
    return viewer;
}

void ImageBlockDialog::kivWidgetSizeChanged_Slot(int percent)
{
    kivWidgetSizeChanged(percent);
}

void ImageBlockDialog::updateCustomWidget_Slot(int code)
{
    if (code == 0)
        dh_updateCustomWidget(0);
    else
        customUpdate(code);
}

void ImageBlockDialog::postUpdateEvent(int code)
{
    TesView::postAcrossThreads(this, new KIVDialogUpdateEvent(code));
}

void ImageBlockDialog::newImageSize(const QString& text)
{
    if (m_zoomLabel)
        m_zoomLabel->setText(text);
}

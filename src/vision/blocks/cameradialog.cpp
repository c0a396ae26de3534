#include "cameradialog.h"

#include "camera.h"
#include "cameracenter.h"
#include "core/tesview.h"
#include "kivdialogupdateevent.h"
#include "kivwidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CameraDialog::CameraDialog(DialogView* view, Camera* block) : NodeDialog(view, block, {}), m_block(block) {}

// The image thread reaches this dialog through its block; the block must let go of it before
// the hand-over part, which is destroyed before the dialog frame, goes.
CameraDialog::~CameraDialog()
{
    if (m_block)
        m_block->notifyDialogRemoval();
}

QWidget* CameraDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(spacing(), spacing(), spacing(), spacing());
    auto* top = new QHBoxLayout;
    top->setSpacing(spacing());
    m_zoomLabel = new QLabel(content);
    m_zoomLabel->setFrameStyle(QFrame::Panel | QFrame::Plain);
    m_zoomLabel->setLineWidth(1);
    m_colorBox = new QComboBox(content);
    //: Farbraum
    m_colorBox->setToolTip(tr("Colorspace"));
    for (const KIVString& name : ColorFormat_t::colorNames)
        m_colorBox->addItem(QString::fromStdString(name));
    m_colorBox->setCurrentIndex(int(m_block->colorFormat()));
    m_sizeBox = new QComboBox(content);
    //: Größe
    m_sizeBox->setToolTip(tr("Size"));
    m_sizeBox->addItems({QStringLiteral("320x240"), QStringLiteral("640x480")});
    m_sizeBox->setCurrentIndex(m_block->parameters().imageSize);
    top->addWidget(m_zoomLabel);
    top->addWidget(m_colorBox);
    top->addWidget(m_sizeBox);
    layout->addLayout(top);
    auto* viewer = new KIVWidget(content);
    setViewer(viewer);
    layout->addWidget(viewer, 1);
    makeKIVConnections();
    connect(m_colorBox, &QComboBox::activated, this, &CameraDialog::colorComboBoxActivated);
    connect(m_sizeBox, &QComboBox::activated, this, &CameraDialog::sizeComboBoxActivated);
    if (CameraCenter* center = TesView::cameraCenter) {
        connect(center, &CameraCenter::parameterChanged, this, &CameraDialog::parameterChanged_Slot);
        connect(this, &CameraDialog::parameterChanged, center, &CameraCenter::parameterChanged_Slot);
    }
    return content;
}

void CameraDialog::makeKIVConnections()
{
    connect(viewer(), &KIVWidget::imageSizeChanged, this, &CameraDialog::kivWidgetSizeChanged_Slot);
    connect(this, &NodeDialog::updateCustomWidget, this, &CameraDialog::updateCustomWidget_Slot);
}

// The camera centre tells every camera dialog of a change; this one made it and is already up
// to date, so it does not listen while it speaks.
void CameraDialog::emitParameterChanged()
{
    CameraCenter* center = TesView::cameraCenter;
    if (center)
        disconnect(center, &CameraCenter::parameterChanged, this, &CameraDialog::parameterChanged_Slot);
    emit parameterChanged(m_block->parameters());
    if (center)
        connect(center, &CameraCenter::parameterChanged, this, &CameraDialog::parameterChanged_Slot);
}

void CameraDialog::parameterChanged_Slot(const CameraParameters& p)
{
    m_block->parameters() = p;
    if (m_sizeBox)
        m_sizeBox->setCurrentIndex(p.imageSize);
}

void CameraDialog::kivWidgetSizeChanged_Slot(int percent)
{
    kivWidgetSizeChanged(percent);
}

void CameraDialog::updateCustomWidget_Slot(int code)
{
    if (code == 0)
        dh_updateCustomWidget(0);
    else
        customUpdate(code);
}

void CameraDialog::brightnessSliderValueChanged(int value)
{
    m_block->parameters().brightness = value;
    emitParameterChanged();
}

void CameraDialog::contrastSliderValueChanged(int value)
{
    m_block->parameters().contrast = value;
    emitParameterChanged();
}

void CameraDialog::sizeComboBoxActivated(int index)
{
    m_block->parameters().imageSize = index;
    emitParameterChanged();
}

void CameraDialog::qualityComboBoxActivated(int index)
{
    m_block->parameters().imageQuality = index;
    emitParameterChanged();
}

void CameraDialog::colorComboBoxActivated(int index)
{
    if (index >= ColorFormat_t::RGB && index <= ColorFormat_t::HLS)
        m_block->changeColorFormat(ColorFormat_t::colorFormat_t(index));
}

void CameraDialog::channelComboBoxActivated(int index)
{
    m_block->setChannel(index - 1);
}

void CameraDialog::postUpdateEvent(int code)
{
    QCoreApplication::postEvent(this, new KIVDialogUpdateEvent(code));
}

void CameraDialog::newImageSize(const QString& text)
{
    if (m_zoomLabel)
        m_zoomLabel->setText(text);
}

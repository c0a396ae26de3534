/*
 * Builds the camera block's page and carries its settings between the boxes, the block and the
 * camera centre. A user's choice is written to the block's parameters first and then announced
 * through emitParameterChanged; changes made elsewhere come in through parameterChanged_Slot,
 * which updates the block and the size box without announcing them again. The colour format takes
 * a separate path, directly to the block, because it belongs to that block alone.
 */
#include "cameradialog.h"

#include "camera.h"
#include "cameracenter.h"
#include "core/tesview.h"
#include "kivwidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CameraDialog::CameraDialog(DialogView* view, Camera* block) : ImageBlockDialog(view, block), m_block(block) {}

QWidget* CameraDialog::createCustomWidget(QWidget* parent)
{
    auto* content = new QWidget(parent);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(spacing(), spacing(), spacing(), spacing());
    auto* top = new QHBoxLayout;
    top->setSpacing(spacing());
    m_colorBox = new QComboBox(content);
    //: Farbraum
    m_colorBox->setToolTip(tr("Colorspace"));
    // Entries are added in the order of colorNames, and the index is used as the format code both
    // here and in colorComboBoxActivated, so the names must stay in the order of the enumeration.
    for (const KIVString& name : ColorFormat_t::colorNames)
        m_colorBox->addItem(QString::fromStdString(name));
    m_colorBox->setCurrentIndex(int(m_block->colorFormat()));
    m_sizeBox = new QComboBox(content);
    //: Größe
    m_sizeBox->setToolTip(tr("Size"));
    m_sizeBox->addItems({QStringLiteral("320x240"), QStringLiteral("640x480")});
    m_sizeBox->setCurrentIndex(m_block->parameters().imageSize);
    keepWhole(m_colorBox);
    keepWhole(m_sizeBox);
    top->addWidget(makeZoomLabel(content));
    top->addWidget(m_colorBox);
    top->addWidget(m_sizeBox);
    layout->addLayout(top);
    makeViewer(content, layout);
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so a size
    // set by parameterChanged_Slot is not sent back to the centre.
    connect(m_colorBox, &QComboBox::activated, this, &CameraDialog::colorComboBoxActivated);
    connect(m_sizeBox, &QComboBox::activated, this, &CameraDialog::sizeComboBoxActivated);
    if (CameraCenter* center = TesView::cameraCenter) {
        connect(center, &CameraCenter::parameterChanged, this, &CameraDialog::parameterChanged_Slot);
        connect(this, &CameraDialog::parameterChanged, center, &CameraCenter::parameterChanged_Slot);
    }
    return content;
}

// The camera centre tells every camera dialog of a change; this one made it and is already up
// to date, so it does not listen while it speaks.
void CameraDialog::emitParameterChanged()
{
    CameraCenter* center = TesView::cameraCenter;
    if (center)
        disconnect(center, &CameraCenter::parameterChanged, this, &CameraDialog::parameterChanged_Slot);
    // The block's parameters must already hold the new value, since the whole set is sent and not
    // just the field that changed.
    emit parameterChanged(m_block->parameters());
    // Restores the one connection removed above; connecting without that removal would add a
    // second one and run the slot twice for each change.
    if (center)
        connect(center, &CameraCenter::parameterChanged, this, &CameraDialog::parameterChanged_Slot);
}

void CameraDialog::parameterChanged_Slot(const CameraParameters& p)
{
    // The whole set is replaced, so the block also takes over brightness, contrast and quality,
    // although only the size has a box to refresh.
    m_block->parameters() = p;
    if (m_sizeBox)
        m_sizeBox->setCurrentIndex(p.imageSize);
}

// Brightness and contrast are announced but do not call setEdited; Camera::saveParams writes
// neither of them.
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
    setEdited();
}

void CameraDialog::qualityComboBoxActivated(int index)
{
    m_block->parameters().imageQuality = index;
    emitParameterChanged();
    setEdited();
}

void CameraDialog::colorComboBoxActivated(int index)
{
    // Keeps the cast below within the enumeration; a combo box uses index -1 for no selection.
    if (index < ColorFormat_t::RGB || index > ColorFormat_t::HLS)
        return;
    m_block->changeColorFormat(ColorFormat_t::colorFormat_t(index));
    setEdited();
}

void CameraDialog::channelComboBoxActivated(int index)
{
    // Entry 0 stands for -1, the block's initial channel, and entry 1 for channel 0.
    m_block->setChannel(index - 1);
}

#pragma once

#include "cameraparameters.h"
#include "imageblockdialog.h"

#include <QPointer>

class Camera;
class QComboBox;

// The camera block's dialog: the live picture, the colour format and the image size. The image
// size is the one camera's, shared by every camera block: a change here goes to the camera
// centre, which sends it to the robot and tells the other open camera dialogs.
class CameraDialog : public ImageBlockDialog
{
    Q_OBJECT

public:
    CameraDialog(DialogView* view, Camera* block);

    QComboBox* colorBox() const { return m_colorBox; }
    QComboBox* sizeBox() const { return m_sizeBox; }

signals:
    void parameterChanged(const CameraParameters& p);

public slots:
    void parameterChanged_Slot(const CameraParameters& p);
    void brightnessSliderValueChanged(int value);
    void contrastSliderValueChanged(int value);
    void sizeComboBoxActivated(int index);
    void colorComboBoxActivated(int index);
    void channelComboBoxActivated(int index);
    void qualityComboBoxActivated(int index);

protected:
    QWidget* createCustomWidget(QWidget* parent) override;

private:
    void emitParameterChanged();

    QPointer<Camera> m_block;
    QComboBox* m_sizeBox = nullptr;
    QComboBox* m_colorBox = nullptr;
};

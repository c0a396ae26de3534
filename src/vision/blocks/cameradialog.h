#pragma once

#include "cameraparameters.h"
#include "kivdialoghelper.h"
#include "nodedialog.h"

#include <QPointer>

class Camera;
class QComboBox;
class QLabel;

// The camera block's dialog: the live picture, the colour format and the image size. The image
// size is the one camera's, shared by every camera block: a change here goes to the camera
// centre, which sends it to the robot and tells the other open camera dialogs.
class CameraDialog : public NodeDialog, public KIVDialogHelper
{
    Q_OBJECT

public:
    CameraDialog(DialogView* view, Camera* block);
    ~CameraDialog() override;

    QComboBox* colorBox() const { return m_colorBox; }
    QComboBox* sizeBox() const { return m_sizeBox; }
    QLabel* zoomLabel() const { return m_zoomLabel; }

signals:
    void parameterChanged(const CameraParameters& p);

public slots:
    void parameterChanged_Slot(const CameraParameters& p);
    void kivWidgetSizeChanged_Slot(int percent);
    void updateCustomWidget_Slot(int code);
    void brightnessSliderValueChanged(int value);
    void contrastSliderValueChanged(int value);
    void sizeComboBoxActivated(int index);
    void colorComboBoxActivated(int index);
    void channelComboBoxActivated(int index);
    void qualityComboBoxActivated(int index);

protected:
    QWidget* createCustomWidget(QWidget* parent) override;
    void postUpdateEvent(int code) override;
    void newImageSize(const QString& text) override;

private:
    void makeKIVConnections();
    void emitParameterChanged();

    QPointer<Camera> m_block;
    QComboBox* m_sizeBox = nullptr;
    QComboBox* m_colorBox = nullptr;
    QLabel* m_zoomLabel = nullptr;
};

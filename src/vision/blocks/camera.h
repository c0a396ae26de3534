#pragma once

#include "cameraparameters.h"
#include "nodes/statenode.h"
#include "types/kivtypes.h"

#include <atomic>

class ImageSlot;

// The source of every image net (main type 10): while its program runs it registers its colour
// format with the camera centre, and in every image cycle it puts the current camera image in
// that format on its output and hands a copy to its open dialog.
//
// Threads: start and stop run where the program is started or stopped, customWrite in the image
// thread, everything else in the GUI thread. The format is read by all of them.
class Camera : public StateNode
{
    Q_OBJECT

public:
    Camera(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id);
    ~Camera() override;

    static NodeDescriptor descriptor();
    // Another maker of the camera's dialog, for tests, in place of the one the table of block types
    // registered (null: the default dialog). The dialog derives from KIVDialogHelper, which
    // receives the images.
    static void setDialogFactory(DialogFactory factory);

    void setParams(QMap<QString, QString> params) override;
    QMap<QString, QString> saveParams() override;

    ColorFormat_t::colorFormat_t colorFormat() const { return m_format.load(); }
    // Moves the camera centre's registration along while the program runs.
    void changeColorFormat(ColorFormat_t::colorFormat_t format);
    int channel() const { return m_channel; }
    void setChannel(int channel) { m_channel = channel; }
    CameraParameters& parameters() { return m_parameters; }

protected:
    void customStart() override;
    void customStop() override;
    void customWrite() override;

private:
    ImageSlot* const m_output;
    std::atomic<ColorFormat_t::colorFormat_t> m_format{ColorFormat_t::RGB};
    int m_channel = -1;
    CameraParameters m_parameters;
};

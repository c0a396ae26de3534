/*
 * Feeds the robot's camera image into a block program. Starting the block registers its colour
 * format with the camera centre, each customWrite fetches an image in that format for the output
 * slot and the open dialog, and stopping withdraws the registration. Start and stop must see the
 * same format, which is why a format change on a running block is wrapped in a stop and a start.
 * Image size and quality live in a parameter set exchanged with the camera centre, which may be
 * absent and is tested before each use.
 */
#include "camera.h"

#include "cameracenter.h"
#include "core/robotexchange.h"
#include "core/tesview.h"
#include "kivdialoghelper.h"
#include "nodes/slots/imageslot.h"

#include <QObject>

namespace {

// Takes the first slot that is both an image slot and an output, and gives null if there is none;
// customWrite allows for that.
ImageSlot* outputSlot(const Node* node)
{
    for (const auto& s : node->slotList()) {
        if (ImageSlot* image = s->toImageSlot(); image && image->isOutput())
            return image;
    }
    return nullptr;
}

// A decimal number of a known colour format; other text keeps the format.
bool readColorFormat(const QString& text, ColorFormat_t::colorFormat_t* format)
{
    bool ok = false;
    // On failure *format is left untouched, so the caller may read it only after a true result.
    const int code = text.toInt(&ok);
    if (!ok || code < ColorFormat_t::RGB || code > ColorFormat_t::HLS)
        return false;
    *format = ColorFormat_t::colorFormat_t(code);
    return true;
}

} // namespace

Camera::Camera(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType), m_output(outputSlot(this))
{
    // A new block starts from the centre's current parameters instead of its own defaults, so
    // adding one does not alter the shared settings.
    if (TesView::cameraCenter)
        m_parameters = TesView::cameraCenter->parameters();
}

Camera::~Camera()
{
    if (QWidget* open = dialog())
        open->close();
    // Stopping has to happen here, while the Camera part still exists: in a base destructor the
    // virtual customStop would no longer reach this class.
    if (isRunning())
        stop();
}

NodeDescriptor Camera::descriptor()
{
    // Built once, on the first call; the translated texts keep the language in force at that
    // moment.
    static const NodeDescriptor type = [] {
        NodeDescriptor d = StateNode::descriptor();
        d.setMainName(QObject::tr("Camera"));
        d.addParentType(NodeType_t::IMAGENODE);
        d.setMainType(10);
        d.addSubType(QObject::tr("Camera"), QStringLiteral("camera.png"));
        //: Output slot
        d.addImageSlot(QObject::tr("O%1").arg(1), IoDir_t::OUTPUT, SlotPosition_t::RIGHT);
        return d;
    }();
    return type;
}

void Camera::setDialogFactory(DialogFactory factory)
{
    StateNode::setDialogFactory(descriptor().getMainType(), std::move(factory));
}

void Camera::changeColorFormat(ColorFormat_t::colorFormat_t format)
{
    const bool running = isRunning();
    // customStop unregisters m_format, so the old value must still be in place when it runs;
    // storing first would withdraw a format that was never registered.
    if (running)
        stop();
    m_format = format;
    if (running)
        start();
}

void Camera::setParams(QMap<QString, QString> params)
{
    ColorFormat_t::colorFormat_t format;
    if (readColorFormat(params.value(QStringLiteral("colorFormat")), &format))
        changeColorFormat(format);
    // Missing or unreadable text gives 0, which for the size is the dialog's first entry, 320x240.
    m_parameters.imageSize = int(params.value(QStringLiteral("imageSize")).toUInt());
    m_parameters.imageQuality = int(params.value(QStringLiteral("imageQuality")).toUInt());
    if (TesView::cameraCenter)
        TesView::cameraCenter->parameterChanged_Slot(m_parameters);
}

QMap<QString, QString> Camera::saveParams()
{
    return {{QStringLiteral("colorFormat"), QString::number(int(m_format.load()))},
            {QStringLiteral("imageSize"), QString::number(m_parameters.imageSize)},
            {QStringLiteral("imageQuality"), QString::number(m_parameters.imageQuality)}};
}

void Camera::customStart()
{
    if (TesView::cameraCenter)
        TesView::cameraCenter->registerColorFormat(m_format);
}

void Camera::customStop()
{
    if (TesView::cameraCenter)
        TesView::cameraCenter->unregisterColorFormat(m_format);
}

void Camera::customWrite()
{
    RobotExchange* robot = RobotExchange::instance();
    const KIVCacheDescriptor image = robot ? robot->getImage(m_format) : KIVCacheDescriptor();
    // A null image is put out as well, so the output does not go on showing the previous picture;
    // the dialog is skipped in that case.
    if (m_output)
        m_output->setImage(image);
    if (image.isNull())
        return;
    withDialog([&image](QWidget* dialog) {
        if (auto* helper = dynamic_cast<KIVDialogHelper*>(dialog))
            helper->setImageCopy(image);
    });
}

#include "comcenter.h"

#include "cameracenter.h"
#include "core/crossthreadpost.h"
#include "core/customevents.h"
#include "core/tesview.h"
#include "imagereception.h"
#include "sheet/state.h"
#include "tesvaroncom.h"
#include "tesvaronrobotio.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdint>

namespace {

// The library's callbacks run on its own thread: they only post events to the centre.
void ComCenter_errorCb(void* centre, int code)
{
    TesView::postAcrossThreads(static_cast<ComCenter*>(centre), new ComCenterErrorEvent(code));
}

void ComCenter_connectedCb(void* centre)
{
    auto* self = static_cast<ComCenter*>(centre);
    if (State::processorRunning())
        self->com()->stopAsyncCommunication();
    else
        self->com()->startAsyncCommunication();
    TesView::postAcrossThreads(self, new ComCenterConnectedEvent);
}

void ComCenter_connectionClosedCb(void* centre)
{
    TesView::postAcrossThreads(static_cast<ComCenter*>(centre), new ComCenterConnectionClosedEvent);
}

void ComCenter_tesvaronInfoReceivedCb(void* centre)
{
    TesView::postAcrossThreads(static_cast<ComCenter*>(centre), new ComCenterTesvaronInfoEvent);
}

} // namespace

ComCenter::ComCenter()
    : m_com(std::make_unique<TesvaronCom>()),
      m_io(std::make_unique<TesvaronRobotIo>(*m_com)),
      m_reception(std::make_unique<ImageReception>())
{
    m_com->setErrorCallback(ComCenter_errorCb, this);
    m_com->setConnectedCallback(ComCenter_connectedCb, this);
    m_com->setConnectionClosedCallback(ComCenter_connectionClosedCb, this);
    m_com->setTesvaronInfoReceivedCallback(ComCenter_tesvaronInfoReceivedCb, this);
}

ComCenter::~ComCenter()
{
    // The library's thread must not post to a centre that is gone.
    m_com->close();
    m_io.reset();
    m_com.reset();
    QCoreApplication::removePostedEvents(this);
}

void ComCenter::addHostname(const QString& host)
{
    m_history.add(host);
    m_hostname = host;
}

void ComCenter::clearHostnamelist()
{
    m_hostname = QString();
    m_history.clear();
    emit hostnameListChanged(m_history.list());
}

RobotIo* ComCenter::io() const
{
    return m_io.get();
}

void ComCenter::establishConnection()
{
    if (m_com->state() != 0)
        return;
    // A library that cannot prepare its network side is an error the user has to see: a Connect
    // that does nothing at all would leave them guessing.
    if (!m_com->init(true)) {
        emit error(tesvaron::ErrorNetworkStart);
        return;
    }
    m_com->connectToHost(m_hostname.toLatin1().constData(), true);
    emit connecting();
}

void ComCenter::closeConnection()
{
    m_reception->endWait();
    m_com->close();
}

bool ComCenter::isConnected() const
{
    return m_com->isConnected();
}

unsigned ComCenter::imagePort() const
{
    return m_com->imagePort();
}

void ComCenter::setImagePort(unsigned port)
{
    m_com->setImagePort(port);
}

void ComCenter::sendShutdown()
{
    m_com->setShutdown();
}

void ComCenter::sendCameraControl()
{
    TesvaronCameraParameters record = m_com->cameraParameters();
    const CameraParameters p = TesView::cameraCenter ? TesView::cameraCenter->parameters() : CameraParameters();
    // Image sizes the robot's camera does not have leave its resolution as it is.
    if (p.imageSize == 0 || p.imageSize == 1)
        record.resolution = p.imageSize;
    record.flag = p.imageQuality == 0 ? 1 : 0;
    record.brightness = std::uint8_t(p.brightness & 0xff);
    record.contrast = std::uint8_t(p.contrast & 0xff);
    m_com->setCameraParameters(record);
}

// Frames are asked for in every cycle while any running camera block wants a colour format.
void ComCenter::update()
{
    const CameraCenter* camera = TesView::cameraCenter;
    m_com->setImageRequest(camera && camera->numRegisterdColorFormats() > 0);
    TesView::serdFrequency.store(unsigned(m_com->serialLineFrequency()), std::memory_order_relaxed);
    m_com->update();
}

// Polls for a new camera frame while connected; the stop event or a closed connection ends it.
void ComCenter::awaitNewImage()
{
    m_reception->awaitNewImage(*this);
}

void ComCenter::cancelImageWait()
{
    m_reception->endWait();
}

KIVCacheDescriptor ComCenter::getImage(ColorFormat_t::colorFormat_t format)
{
    return m_reception->getImage(format);
}

const TesvaronImage* ComCenter::lockImage()
{
    return m_com->lockImage();
}

void ComCenter::unlockImage()
{
    m_com->unlockImage();
}

void ComCenter::customEvent(QEvent* e)
{
    switch (int(e->type())) {
    case TesViewEvent::ComCenterConnected:
        ++m_connectCount;
        m_history.add(m_hostname);
        emit hostnameListChanged(m_history.list());
        emit connected();
        break;
    case TesViewEvent::ComCenterConnectionClosed:
        if (m_autoReconnect)
            establishConnection();
        else
            emit connectionClosed();
        break;
    case TesViewEvent::ComCenterError:
        if (m_autoReconnect) {
            closeConnection();
            establishConnection();
        } else {
            emit error(static_cast<ComCenterErrorEvent*>(e)->errorCode());
        }
        break;
    case TesViewEvent::StateProcessorStart:
        m_com->stopAsyncCommunication();
        break;
    case TesViewEvent::StateProcessorStop:
        m_reception->endWait();
        m_com->startAsyncCommunication();
        break;
    case TesViewEvent::ComCenterTesvaronInfo:
        if (m_com->tesvaronInfo().isPassiveMode())
            emit passiveMode();
        break;
    default:
        break;
    }
}

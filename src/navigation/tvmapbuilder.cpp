/*
 * Keeps two poses as atomics, converts them to and from a string map, and reports a change twice:
 * as a signal and as a call to the attached view. The setters store first, then emit, then call
 * the view under m_viewLock, so whoever is told can read the new values back. The view pointer is
 * touched only under that lock, which lets detachView put an end to calls into a view.
 */
#include "tvmapbuilder.h"

#include "tvmapbuilderview.h"

#include <QMutexLocker>

namespace {

const QString robotXKey = QStringLiteral("TVMapBuilder_robotX");
const QString robotYKey = QStringLiteral("TVMapBuilder_robotY");
const QString robotPhiKey = QStringLiteral("TVMapBuilder_robotPhi");
const QString virtualXKey = QStringLiteral("TVMapBuilder_virtualRobotX");
const QString virtualYKey = QStringLiteral("TVMapBuilder_virtualRobotY");
const QString virtualPhiKey = QStringLiteral("TVMapBuilder_virtualRobotPhi");

// An absent key leaves the value as it was, so a partial map changes only part of a pose.
void loadValue(const QMap<QString, QString>& params, const QString& key, std::atomic<double>& value)
{
    const auto it = params.find(key);
    if (it != params.end())
        value = it->toDouble();
}

// Six significant digits: 1234.567 is saved as 1234.57, so saving and loading can round a pose.
QString text(const std::atomic<double>& value)
{
    return QString::number(value.load(), 'g', 6);
}

} // namespace

TVMapBuilder::TVMapBuilder() : QObject(nullptr) {}

void TVMapBuilder::store(Pose& pose, double x, double y, double phi)
{
    pose.x = x;
    pose.y = y;
    pose.phi = phi;
}

void TVMapBuilder::copy(const Pose& pose, double* x, double* y, double* phi)
{
    *x = pose.x;
    *y = pose.y;
    *phi = pose.phi;
}

void TVMapBuilder::robotPose(double* x, double* y, double* phi) const
{
    copy(m_robot, x, y, phi);
}

void TVMapBuilder::virtualRobotPose(double* x, double* y, double* phi) const
{
    copy(m_virtualRobot, x, y, phi);
}

void TVMapBuilder::load(const QMap<QString, QString>& params)
{
    loadValue(params, robotXKey, m_robot.x);
    loadValue(params, robotYKey, m_robot.y);
    loadValue(params, robotPhiKey, m_robot.phi);
    loadValue(params, virtualXKey, m_virtualRobot.x);
    loadValue(params, virtualYKey, m_virtualRobot.y);
    loadValue(params, virtualPhiKey, m_virtualRobot.phi);
}

QMap<QString, QString> TVMapBuilder::save() const
{
    return {{robotXKey, text(m_robot.x)},          {robotYKey, text(m_robot.y)},
            {robotPhiKey, text(m_robot.phi)},      {virtualXKey, text(m_virtualRobot.x)},
            {virtualYKey, text(m_virtualRobot.y)}, {virtualPhiKey, text(m_virtualRobot.phi)}};
}

void TVMapBuilder::attachView(TVMapBuilderView* view)
{
    QMutexLocker lock(&m_viewLock);
    m_view = view;
}

void TVMapBuilder::detachView(TVMapBuilderView* view)
{
    QMutexLocker lock(&m_viewLock);
    // Only the attached view clears the pointer; a late detach by a replaced view leaves its
    // successor attached.
    if (m_view == view)
        m_view = nullptr;
}

void TVMapBuilder::syncWithNotifications() const
{
    // Waits out a setter that is still inside its view call, then releases at once on return.
    QMutexLocker lock(&m_viewLock);
}

void TVMapBuilder::setRobotPose(double x, double y, double phi)
{
    store(m_robot, x, y, phi);
    // Emitted before the lock is taken: a directly connected slot may attach or detach a view,
    // which would deadlock on this non-recursive mutex.
    emit robotMoved();
    // Held across the call, so detachView cannot return while the view is still being used.
    QMutexLocker lock(&m_viewLock);
    if (m_view)
        m_view->on_robotMoved();
}

void TVMapBuilder::setVirtualRobotPose(double x, double y, double phi)
{
    store(m_virtualRobot, x, y, phi);
    emit virtualRobotMoved();
    QMutexLocker lock(&m_viewLock);
    if (m_view)
        m_view->on_virtualRobotMoved();
}

void TVMapBuilder::on_virtualRobotMoved(double x, double y, double phi)
{
    // Calling setVirtualRobotPose here instead would send the map its own pose back as an event.
    store(m_virtualRobot, x, y, phi);
}

/*
 * Turns the sensor's readings into a pose relative to a chosen origin. The read pass stores
 * magnitudes, room, sequence number and spot count as separate atomics and the pose under the
 * mutex. The write pass combines that pose with the origin, sends the room command and fills the
 * four output slots. setOrigin() copies the stored pose, while setParams() and saveParams() carry
 * the origin as text.
 */
#include "nstar.h"

#include "blocks/blocktype.h"
#include "core/customevents.h"
#include "nodes/slots/valueslot.h"
#include "robotio.h"

#include <QMutexLocker>
#include <QObject>

#include <cmath>

namespace {

const QString ORIGINX = QStringLiteral("originX");
const QString ORIGINY = QStringLiteral("originY");
const QString ORIGINPHI = QStringLiteral("originPhi");

// The sensor's own radians-to-degrees factor, in single precision.
constexpr double DEGREESPERRADIAN = double(57.29579f);

// An origin value from a file; anything that is no finite number is 0.
double originValue(const QMap<QString, QString>& params, const QString& key)
{
    // A missing key or unreadable text converts to 0, but text such as "inf" or "nan" converts to
    // a non-finite double, which would spread into the outputs.
    const double v = params.value(key).toDouble();
    return std::isfinite(v) ? v : 0.0;
}

// Into [-180, 180]. The remainder first: a heading difference from a file can be so large that
// taking off 360 at a time would never end.
double wrappedDegrees(double phi)
{
    // fmod keeps the sign and leaves a value strictly between -360 and 360, so at most one turn is
    // then added or taken off: 550 becomes 190 and then -170, while exactly 180 and -180 stay as
    // they are.
    phi = std::fmod(phi, 360.0);
    while (phi > 180.0)
        phi -= 360.0;
    while (phi < -180.0)
        phi += 360.0;
    return phi;
}

} // namespace

NStar::NStar(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotX(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      m_slotY(valueSlot(this, SlotPosition_t::RIGHT, 1)),
      m_slotPhi(valueSlot(this, SlotPosition_t::RIGHT, 2)),
      m_slotSpots(valueSlot(this, SlotPosition_t::RIGHT, 3))
{
    m_command.setRoomId(0);
}

NodeDescriptor NStar::descriptor()
{
    static const NodeDescriptor type = BlockType(42, QObject::tr("NorthStar"))
                                           .subType(QObject::tr("NStar"), QStringLiteral("nstar.png"))
                                           .output(QObject::tr("x"))
                                           .output(QObject::tr("y"))
                                           .output(QObject::tr("phi"))
                                           .output(QObject::tr("spots"))
                                           .build();
    return type;
}

void NStar::setRoom(int room)
{
    QMutexLocker locker(&m_mutex);
    // Only the low byte survives: 300 is sent as 44.
    m_command.setRoomId(char(room & 0xff));
}

int NStar::commandRoom() const
{
    QMutexLocker locker(&m_mutex);
    return m_command.roomId();
}

void NStar::setOrigin()
{
    QMutexLocker locker(&m_mutex);
    // Until the pose or the origin changes again, relativePose() yields 0 for x, y and phi.
    m_origin = m_pose;
}

NStar::Pose NStar::origin() const
{
    QMutexLocker locker(&m_mutex);
    return m_origin;
}

void NStar::rotate(const double in[2], double out[2], double angle)
{
    out[0] = std::cos(angle) * in[0] - std::sin(angle) * in[1];
    out[1] = std::sin(angle) * in[0] + std::cos(angle) * in[1];
}

// The offset is the origin minus the reading, as the sensor's users have always received it.
NStar::Output NStar::relativePose(const Pose& reading, const Pose& origin)
{
    const double phi = wrappedDegrees((reading.heading - origin.heading) * DEGREESPERRADIAN);
    const double d[2] = {origin.x - reading.x, origin.y - reading.y};
    double turned[2];
    // Turning by the negative heading expresses the offset in the origin's axes. With the reading
    // at 0, 0, 0 and the origin at x 100, y 0, heading pi/2, the offset (100, 0) becomes (0, -100)
    // and phi is -90, apart from rounding.
    rotate(d, turned, -origin.heading);
    return {float(turned[0]), float(turned[1]), float(phi)};
}

void NStar::setParams(QMap<QString, QString> params)
{
    QMutexLocker locker(&m_mutex);
    m_origin = {originValue(params, ORIGINX), originValue(params, ORIGINY), originValue(params, ORIGINPHI)};
}

QMap<QString, QString> NStar::saveParams()
{
    // origin() takes the mutex itself, and a QMutex is not recursive, so holding the lock here
    // would deadlock.
    const Pose o = origin();
    QMap<QString, QString> params;
    params[ORIGINX] = QString::number(o.x, 'g', 6);
    params[ORIGINY] = QString::number(o.y, 'g', 6);
    params[ORIGINPHI] = QString::number(o.heading, 'g', 6);
    return params;
}

// Heading, room, spots and magnitudes wait for the first read.
void NStar::customStart()
{
    const RobotIo* io = RobotIo::instance();
    const NorthStarReadings r = io ? io->northStarReadings() : NorthStarReadings();
    QMutexLocker locker(&m_mutex);
    m_pose.x = r.posX();
    m_pose.y = r.posY();
}

void NStar::customRead()
{
    const RobotIo* io = RobotIo::instance();
    const NorthStarReadings r = io ? io->northStarReadings() : NorthStarReadings();
    m_mag0.store(r.magSpot0(), std::memory_order_relaxed);
    m_mag1.store(r.magSpot1(), std::memory_order_relaxed);
    m_sequence.store(r.sequenceNo(), std::memory_order_relaxed);
    m_spots.store(r.numSpotsVisible(), std::memory_order_relaxed);
    m_room.store(r.roomId(), std::memory_order_relaxed);
    {
        QMutexLocker locker(&m_mutex);
        // The three parts change together under the lock, so setOrigin() cannot copy a mix of two
        // readings.
        m_pose = {double(r.posX()), double(r.posY()), double(r.posTheta())};
    }
    if (dialog())
        postToDialog(new NodeDialogUpdateEvent);
}

// The command goes out in every cycle, also when the room has not changed.
void NStar::customWrite()
{
    QMutexLocker locker(&m_mutex);
    const Output out = relativePose(m_pose, m_origin);
    if (RobotIo* io = RobotIo::instance())
        io->setNorthStarCommand(m_command);
    // The result is a local copy and spots() reads an atomic, so the slots need no lock.
    locker.unlock();
    m_slotX->setValue(out.x);
    m_slotY->setValue(out.y);
    m_slotPhi->setValue(out.phi);
    m_slotSpots->setValue(float(spots()));
}

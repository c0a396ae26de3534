/*
 * Computes the speed commands that bring the robot to the set pose. customRead copies the six
 * inputs into members, customStep works out vx, vy and omega from them, and customWrite puts the
 * results on the outputs. The step also depends on earlier cycles: the error windows feed the
 * integral parts, and the values last written are the base for limiting acceleration. The settings
 * are atomics, because the GUI thread changes them while the program thread calculates.
 */
#include "pathdriver.h"

#include "blocks/blocktype.h"
#include "core/vector.h"
#include "nodes/slots/valueslot.h"

#include <QObject>

#include <cmath>

namespace {

// setParams and saveParams share these keys. A renamed key would leave values in already saved
// programs unread.
const QString kpKey = QStringLiteral("kp");
const QString kpOmegaKey = QStringLiteral("kp_omega");
const QString kiKey = QStringLiteral("ki");
const QString kiOmegaKey = QStringLiteral("ki_omega");
const QString omegaMaxKey = QStringLiteral("omegamax");
const QString vMaxKey = QStringLiteral("vmax");
const QString maxAccelerationKey = QStringLiteral("max_acceleration");
const QString iIgnoreDistanceKey = QStringLiteral("i_ignore_distance");
const QString iIgnoreAngleKey = QStringLiteral("i_ignore_angle");

// A text that does not convert leaves the setting as it is.
void readInt(const QMap<QString, QString>& params, const QString& key, std::atomic<int>& setting)
{
    // A key missing from the map counts as text that does not convert, so the setting keeps its
    // value.
    bool ok = false;
    const int v = params.value(key).toInt(&ok, 10);
    if (ok)
        setting = v;
}

void readFloat(const QMap<QString, QString>& params, const QString& key, std::atomic<float>& setting)
{
    bool ok = false;
    const float v = params.value(key).toFloat(&ok);
    if (ok)
        setting = v;
}

// Brings v into [-limit, limit]; the limit must not be negative.
float limited(float v, float limit)
{
    if (v > limit)
        v = limit;
    if (v < -limit)
        v = -limit;
    return v;
}

} // namespace

// The slot numbers follow the order of inputs and outputs in descriptor(): 0 to 2 are the set
// pose, 3 to 5 the actual pose. Reordering one side means reordering the other and customRead.
PathDriver::PathDriver(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_in{valueSlot(this, SlotPosition_t::LEFT, 0), valueSlot(this, SlotPosition_t::LEFT, 1),
           valueSlot(this, SlotPosition_t::LEFT, 2), valueSlot(this, SlotPosition_t::LEFT, 3),
           valueSlot(this, SlotPosition_t::LEFT, 4), valueSlot(this, SlotPosition_t::LEFT, 5)},
      m_slotVx(valueSlot(this, SlotPosition_t::RIGHT, 0)),
      m_slotVy(valueSlot(this, SlotPosition_t::RIGHT, 1)),
      m_slotOmega(valueSlot(this, SlotPosition_t::RIGHT, 2))
{}

NodeDescriptor PathDriver::descriptor()
{
    static const NodeDescriptor type = BlockType(47, QObject::tr("PathDriver"))
                                           .subType(QObject::tr("PathDriver"), QStringLiteral("pathdriver.png"))
                                           .input(QObject::tr("x set"))
                                           .input(QObject::tr("y set"))
                                           .input(QObject::tr("phi set"))
                                           .input(QObject::tr("x actual"))
                                           .input(QObject::tr("y actual"))
                                           .input(QObject::tr("phi actual"))
                                           .output(QObject::tr("vx"))
                                           .output(QObject::tr("vy"))
                                           .output(QObject::tr("omega"))
                                           .build();
    return type;
}

// Whole turns are taken off at once rather than one by one, so a huge or infinite input cannot
// hold the program thread; the result equals turn-by-turn subtraction.
double PathDriver::wrappedAngle(double a)
{
    // 270 leaves a remainder of 90 and becomes -90. 540 leaves none and becomes 180, the end it
    // comes from.
    if (a > 180.0) {
        const double r = std::fmod(a - 180.0, 360.0);
        return r == 0.0 ? 180.0 : r - 180.0;
    }
    // fmod keeps the sign of its first argument, so -270 gives -90 and then 90, while -540 ends at
    // -180.
    if (a < -180.0) {
        const double r = std::fmod(a + 180.0, 360.0);
        return r == 0.0 ? -180.0 : r + 180.0;
    }
    return a;
}

PathDriver::Settings PathDriver::settings() const
{
    // Each value is read whole, but not the set as one: a change made meanwhile may appear in some
    // fields and not in others.
    return {m_kp, m_kpOmega, m_ki, m_kiOmega, m_omegaMax, m_vMax, m_maxAcceleration, m_iIgnoreDistance, m_iIgnoreAngle};
}

void PathDriver::setParams(QMap<QString, QString> params)
{
    readInt(params, kpKey, m_kp);
    readInt(params, kpOmegaKey, m_kpOmega);
    readInt(params, kiKey, m_ki);
    readInt(params, kiOmegaKey, m_kiOmega);
    readFloat(params, omegaMaxKey, m_omegaMax);
    readFloat(params, vMaxKey, m_vMax);
    readInt(params, maxAccelerationKey, m_maxAcceleration);
    readInt(params, iIgnoreDistanceKey, m_iIgnoreDistance);
    readInt(params, iIgnoreAngleKey, m_iIgnoreAngle);
}

QMap<QString, QString> PathDriver::saveParams()
{
    const Settings s = settings();
    return {{kpKey, QString::number(s.kp)},
            {kpOmegaKey, QString::number(s.kpOmega)},
            {kiKey, QString::number(s.ki)},
            {kiOmegaKey, QString::number(s.kiOmega)},
            {omegaMaxKey, QString::number(double(s.omegaMax), 'g', 6)},
            {vMaxKey, QString::number(double(s.vMax), 'g', 6)},
            {maxAccelerationKey, QString::number(s.maxAcceleration)},
            {iIgnoreDistanceKey, QString::number(s.iIgnoreDistance)},
            {iIgnoreAngleKey, QString::number(s.iIgnoreAngle)}};
}

void PathDriver::customStart()
{
    // Speeds and error sums from an earlier run would otherwise act on the first cycles of the new
    // one.
    m_vx = m_vy = m_vxWritten = m_vyWritten = m_omega = 0.0f;
    m_xErrors.reset(0.0f);
    m_yErrors.reset(0.0f);
    m_angleErrors.reset(0.0f);
}

void PathDriver::customRead()
{
    m_setX = m_in[0]->getFloat();
    m_setY = m_in[1]->getFloat();
    m_setPhi = m_in[2]->getFloat();
    m_actualX = m_in[3]->getFloat();
    m_actualY = m_in[4]->getFloat();
    m_actualPhi = m_in[5]->getFloat();
}

// The proportional part points along the error seen from the robot. The error sums are kept in the
// world frame, so they are turned into the robot's frame as well: unturned, at any heading but 0
// they would push sideways or even away from the target.
PathDriver::Target PathDriver::positionTarget(const Settings& s)
{
    const float kp = float(s.kp) / 1000.0f;
    const float ki = float(s.ki) / 1000.0f;
    const Vector e(m_setX - m_actualX, m_setY - m_actualY, Vector::CARTESIAN);
    const float d = e.length();
    // With the defaults, an error of 50 gives 400 * 0.9 * 50 / 100 = 180. The cap of 400 is
    // reached at a distance of about 111.
    double speed = double(s.vMax) * double(kp) * double(d) / 100.0;
    if (speed > double(s.vMax))
        speed = double(s.vMax);
    Vector p(1.0f, 0.0f, Vector::CARTESIAN);
    // The angle is heading minus error direction, the mirror image of what the robot sees; the
    // minus before p.getY() below mirrors it back. At heading 0 with the target at 90 degrees, p
    // points to -90 and the resulting y is positive.
    p.setPhi(m_actualPhi - e.phi());
    p.setLength(float(speed));

    // Clearing while far away keeps a long approach from piling up a sum that would carry the
    // robot past the target. An error exactly at the limit is still collected.
    if (d > float(s.iIgnoreDistance)) {
        m_xErrors.reset(0.0f);
        m_yErrors.reset(0.0f);
    } else {
        m_xErrors.add(e.getX());
        m_yErrors.add(e.getY());
    }
    const double heading = double(m_actualPhi) * double(Vector::DEG2RAD);
    const double c = std::cos(heading);
    const double sn = std::sin(heading);
    const double sx = double(m_xErrors.sum());
    const double sy = double(m_yErrors.sum());
    // Turns the sums back by the heading. At heading 90, a world sum of (0, 10) becomes (10, 0),
    // which is straight ahead.
    const float ix = float(sx * c + sy * sn);
    const float iy = float(-sx * sn + sy * c);
    return {ix * ki + p.getX(), iy * ki - p.getY()};
}

float PathDriver::omegaCommand(const Settings& s)
{
    // Wrapping makes the robot turn the short way: set 10 and actual 350 differ by -340, which
    // becomes 20.
    const double a = wrappedAngle(double(m_setPhi) - double(m_actualPhi));
    if (std::abs(a) > double(s.iIgnoreAngle))
        m_angleErrors.reset(0.0f);
    else
        m_angleErrors.add(float(a));
    // An error of 20 with the defaults gives 0.9 * 20 = 18 and no integral part, as 20 is above
    // the limit of 3. An error of 180 gives 162, which is cut to 120.
    const float omega = m_angleErrors.sum() * (float(s.kiOmega) / 1000.0f) + (float(s.kpOmega) / 1000.0f) * float(a);
    return limited(omega, s.omegaMax);
}

int PathDriver::customStep()
{
    // One copy serves the whole step, so position and heading are worked out with the same
    // settings even if the dialog changes one meanwhile.
    const Settings s = settings();
    const Target t = positionTarget(s);
    const float maxAcceleration = float(s.maxAcceleration);
    // With a limit of 50, a target of 180 is reached from rest as 50, 100, 150, 180. This needs
    // customWrite after each step, since the difference is taken from the value written last.
    // Omega has no such ramp.
    m_vx = m_vx + limited(t.x - m_vxWritten, maxAcceleration);
    m_vy = m_vy + limited(t.y - m_vyWritten, maxAcceleration);
    m_omega = omegaCommand(s);
    return 0;
}

void PathDriver::customWrite()
{
    // Remembers what was put out as the base for the next step's acceleration limit.
    m_vxWritten = m_vx;
    m_slotVx->setValue(m_vx);
    m_vyWritten = m_vy;
    m_slotVy->setValue(m_vy);
    m_slotOmega->setValue(m_omega);
}

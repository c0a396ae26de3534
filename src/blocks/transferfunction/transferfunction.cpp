#include "transferfunction.h"

#include "blocks/blocktype.h"
#include "nodes/slots/valueslot.h"

#include <QMutexLocker>
#include <QObject>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

bool isFinite(const Point& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

int toInt(double whole)
{
    return int(std::clamp(whole, double(INT_MIN), double(INT_MAX)));
}

// Bad text, and the words "inf" and "nan" that toFloat accepts, read as 0.
float readCoordinate(const QString& text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok && std::isfinite(value) ? value : 0.0f;
}

int readEnd(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

// One more than the highest point index that has a coordinate in the map: a count beyond it
// would only add points (0, 0) for pairs the file does not hold.
unsigned storedPairs(const QMap<QString, QString>& params)
{
    unsigned pairs = 0;
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString& key = it.key();
        if (!key.startsWith(QLatin1Char('x')) && !key.startsWith(QLatin1Char('y')))
            continue;
        bool ok = false;
        const unsigned index = QStringView(key).mid(1).toUInt(&ok, 10);
        if (ok && index < UINT_MAX)
            pairs = std::max(pairs, index + 1);
    }
    return pairs;
}

// After every point with an equal x, before the first with a larger one.
int insertSorted(QList<Point>& points, const Point& p)
{
    const auto at =
        std::upper_bound(points.begin(), points.end(), p, [](const Point& a, const Point& b) { return a.x < b.x; });
    const int index = int(at - points.begin());
    points.insert(index, p);
    return index;
}

QString key(char axis, int index)
{
    return QLatin1Char(axis) + QString::number(index);
}

} // namespace

TransferFunction::TransferFunction(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotI1(valueSlot(this, SlotPosition_t::LEFT, 0)),
      m_slotO1(valueSlot(this, SlotPosition_t::RIGHT, 0))
{
    addPoint(Point(-1, -1));
    addPoint(Point(1, 1));
}

NodeDescriptor TransferFunction::descriptor()
{
    static const NodeDescriptor type =
        BlockType(26, QObject::tr("Transfer"))
            //: Transferfunktion
            .subType(QObject::tr("Transferfunction"), QStringLiteral("transferfunction.png"))
            .input(BlockType::inputChannel(1))
            .output(BlockType::outputChannel(1))
            .build();
    return type;
}

QList<Point> TransferFunction::points() const
{
    QMutexLocker locker(&m_mutex);
    return m_points;
}

int TransferFunction::numPoints() const
{
    QMutexLocker locker(&m_mutex);
    return int(m_points.size());
}

// An upper end moves up to the next whole number at or above the point, a lower end down to the
// next at or below it, so the point always lands inside the range.
void TransferFunction::widenFor(const Point& p)
{
    if (p.x > float(m_xmax))
        m_xmax = toInt(std::ceil(double(p.x)));
    else if (p.x < float(m_xmin))
        m_xmin = toInt(std::floor(double(p.x)));
    if (p.y > float(m_ymax))
        m_ymax = toInt(std::ceil(double(p.y)));
    else if (p.y < float(m_ymin))
        m_ymin = toInt(std::floor(double(p.y)));
}

void TransferFunction::setMaxima()
{
    // Only the GUI thread changes the list, and this runs in it.
    for (const Point& p : std::as_const(m_points))
        widenFor(p);
}

int TransferFunction::addPoint(const Point& p)
{
    if (!isFinite(p))
        return -1;
    widenFor(p);
    QMutexLocker locker(&m_mutex);
    return insertSorted(m_points, p);
}

bool TransferFunction::removePoint(int index)
{
    QMutexLocker locker(&m_mutex);
    if (m_points.size() <= 2 || index < 0 || index >= m_points.size())
        return false;
    m_points.removeAt(index);
    setMaxima();
    return true;
}

bool TransferFunction::movePoint(int index, const Point& p, bool widen)
{
    if (!isFinite(p))
        return false;
    QMutexLocker locker(&m_mutex);
    if (index < 0 || index >= m_points.size())
        return false;
    float x = p.x;
    float y = p.y;
    if (widen) {
        widenFor(p);
    } else {
        x = std::clamp(x, float(m_xmin), std::max(float(m_xmin), float(m_xmax)));
        y = std::clamp(y, float(m_ymin), std::max(float(m_ymin), float(m_ymax)));
    }
    // The neighbours come last, so the list stays in order whatever the range.
    if (index > 0)
        x = std::max(x, m_points.at(index - 1).x);
    if (index + 1 < m_points.size())
        x = std::min(x, m_points.at(index + 1).x);
    m_points[index] = Point(x, y);
    return true;
}

bool TransferFunction::setRange(int xmin, int xmax, int ymin, int ymax)
{
    if (xmin >= xmax || ymin >= ymax)
        return false;
    m_xmin = xmin;
    m_xmax = xmax;
    m_ymin = ymin;
    m_ymax = ymax;
    setMaxima();
    return true;
}

int TransferFunction::findPoint(const Point& a, const Point& b) const
{
    const float dx = std::fabs(a.x - b.x);
    const float dy = std::fabs(a.y - b.y);
    QMutexLocker locker(&m_mutex);
    for (int i = 0; i < m_points.size(); ++i) {
        const Point& q = m_points.at(i);
        if (a.x - dx < q.x && q.x < a.x + dx && a.y - dy < q.y && q.y < a.y + dy)
            return i;
    }
    return -1;
}

bool TransferFunction::evaluate(const QList<Point>& points, float x, float& output)
{
    if (points.isEmpty() || std::isnan(x))
        return false;
    if (points.first().x > x) {
        output = points.first().y;
        return true;
    }
    // Of several points with the same x the last one decides.
    for (int i = 0; i < points.size() && x >= points.at(i).x; ++i) {
        const Point& p = points.at(i);
        if (i + 1 == points.size()) {
            output = p.y;
        } else if (const Point& q = points.at(i + 1); q.x > x) {
            const float dx = q.x - p.x;
            const float slope = dx != 0 ? (q.y - p.y) / dx : 0.0f;
            output = p.y + (x - p.x) * slope;
        }
    }
    return true;
}

void TransferFunction::customRead()
{
    m_input = m_slotI1->getFloat();
}

int TransferFunction::customStep()
{
    QMutexLocker locker(&m_mutex);
    evaluate(m_points, m_input, m_output);
    return 0;
}

void TransferFunction::customWrite()
{
    m_slotO1->setValue(m_output);
}

// A count that is missing or not an unsigned number leaves the block as it is. The count is
// capped at the pairs the map holds, so a damaged count cannot add billions of points.
void TransferFunction::setParams(QMap<QString, QString> params)
{
    bool ok = false;
    const unsigned count = params[QStringLiteral("count")].toUInt(&ok, 10);
    if (!ok)
        return;
    const unsigned stored = std::min(count, storedPairs(params));
    QList<Point> points;
    points.reserve(qsizetype(stored));
    for (unsigned i = 0; i < stored; ++i)
        points.append(Point(readCoordinate(params[key('x', int(i))]), readCoordinate(params[key('y', int(i))])));
    // A stable sort places each point as inserting them in turn would: after its equal x.
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
    if (points.size() < 2) {
        insertSorted(points, Point(0, 0));
        insertSorted(points, Point(1, 0));
    }
    m_xmin = readEnd(params[QStringLiteral("xmin")]);
    m_xmax = readEnd(params[QStringLiteral("xmax")]);
    m_ymin = readEnd(params[QStringLiteral("ymin")]);
    m_ymax = readEnd(params[QStringLiteral("ymax")]);
    {
        QMutexLocker locker(&m_mutex);
        m_points = std::move(points);
    }
    setMaxima();
}

QMap<QString, QString> TransferFunction::saveParams()
{
    const QList<Point> list = points();
    QMap<QString, QString> params;
    params[QStringLiteral("count")] = QString::number(list.size());
    params[QStringLiteral("xmin")] = QString::number(m_xmin);
    params[QStringLiteral("xmax")] = QString::number(m_xmax);
    params[QStringLiteral("ymin")] = QString::number(m_ymin);
    params[QStringLiteral("ymax")] = QString::number(m_ymax);
    for (int i = 0; i < list.size(); ++i) {
        params[key('x', i)] = QString::number(double(list.at(i).x), 'g', 6);
        params[key('y', i)] = QString::number(double(list.at(i).y), 'g', 6);
    }
    return params;
}

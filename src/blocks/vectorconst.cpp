#include "vectorconst.h"

#include "blocktype.h"
#include "nodes/slots/vectorslot.h"

#include <QMutexLocker>
#include <QObject>

namespace {

float readFloat(const QString& text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : 0.0f;
}

} // namespace

VectorConst::VectorConst(State* program, QGraphicsScene* canvas, unsigned short subType, unsigned id)
    : StateNode(program, canvas, id, descriptor() + subType),
      m_slotO1(getSlot(SlotPosition_t::RIGHT, 0)->toVectorSlot()),
      m_vector(getDescriptor().getRightSlot(0).defaultVector)
{}

NodeDescriptor VectorConst::descriptor()
{
    static const NodeDescriptor type =
        BlockType(22, QObject::tr("Vector"))
            //: Vectorkonstante
            .subType(QObject::tr("Vectorconstant"), QStringLiteral("vectorconst.png"))
            .vectorOutput(BlockType::outputChannel(1), Vector(1.0f, 0.0f, Vector::CARTESIAN))
            .build();
    return type;
}

Vector VectorConst::vector() const
{
    QMutexLocker locker(&m_mutex);
    return m_vector;
}

void VectorConst::setVector(const Vector& vector)
{
    QMutexLocker locker(&m_mutex);
    m_vector = vector;
}

// A running block publishes the loaded vector at once (write() does nothing while it is stopped).
void VectorConst::setParams(QMap<QString, QString> params)
{
    setVector(
        Vector(readFloat(params[QStringLiteral("x")]), readFloat(params[QStringLiteral("y")]), Vector::CARTESIAN));
    bool ok = false;
    const int system = params[QStringLiteral("system")].toInt(&ok, 10);
    setSystem(ok ? system : CARTESIAN);
    write();
}

QMap<QString, QString> VectorConst::saveParams()
{
    const Vector v = vector();
    QMap<QString, QString> params;
    params[QStringLiteral("x")] = QString::number(double(v.getX()), 'g', 6);
    params[QStringLiteral("y")] = QString::number(double(v.getY()), 'g', 6);
    params[QStringLiteral("system")] = QString::number(system(), 10);
    return params;
}

// Under the mutex, so a write from the GUI thread and one from the cycle cannot cross and leave
// an older vector on the output.
void VectorConst::customWrite()
{
    QMutexLocker locker(&m_mutex);
    m_slotO1->setVector(m_vector);
}

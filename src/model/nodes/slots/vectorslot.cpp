/*
 * Holds one vector and transforms it by the selected function before storing it. read() takes the
 * wired output's vector, or the descriptor's default without one, through scale() into store().
 * reset() stores the default untransformed.
 */
#include "vectorslot.h"

#include <QCoreApplication>

#include <array>
#include <bit>

VectorSlot::VectorSlot(QGraphicsScene* canvas, const SlotDescriptor& d, Node* node) : DataSlot(canvas, d, node)
{
    m_functions = formulas();
    loadPictures(QStringLiteral("vector"));
    reset();
}

// The order must match the cases in scale(). The list is built on each call, so its words follow
// the translation in force.
QStringList VectorSlot::formulas()
{
    const QString cartesian = QCoreApplication::translate("VectorSlot", "cartesian");
    const QString polar = QCoreApplication::translate("VectorSlot", "polar");
    return {QStringLiteral("y=x"),
            QStringLiteral("y=(a,b) (a,b)") + cartesian,
            QStringLiteral("y=(a,b) (a,b)") + polar,
            QStringLiteral("y=a*x+(b,c) (b,c)") + cartesian,
            QStringLiteral("y=a*x+(b,c) (b,c)") + polar,
            QStringLiteral("y=rot(x,a)")};
}

Vector VectorSlot::getVector() const
{
    const auto xy = std::bit_cast<std::array<float, 2>>(m_vector.load(std::memory_order_relaxed));
    return Vector(xy[0], xy[1], Vector::CARTESIAN);
}

void VectorSlot::store(const Vector& v)
{
    // Both floats travel in one 64-bit word, so a reader in another thread cannot see the x of one
    // vector with the y of another.
    m_vector.store(std::bit_cast<std::uint64_t>(std::array<float, 2>{v.getX(), v.getY()}), std::memory_order_relaxed);
}

Vector VectorSlot::scale(const Vector& v) const
{
    switch (getScaleFunction()) {
    case 0:
        return v;
    case 1:
        return Vector(a(), b(), Vector::CARTESIAN);
    case 2:
        return Vector(a(), b(), Vector::POLAR);
    case 3:
        // With v=(1, 2), a=3, b=10 and c=20 this gives (13, 26).
        return v * a() + Vector(b(), c(), Vector::CARTESIAN);
    case 4:
        return v * a() + Vector(b(), c(), Vector::POLAR);
    case 5: {
        Vector r(v);
        r.rotate(a());
        return r;
    }
    // An index above 5 yields a default Vector, not the input.
    default:
        return Vector();
    }
}

void VectorSlot::read()
{
    if (isOutput())
        return;
    Slot* source = cachedSourceSlot();
    // A source of another kind cannot be wired by the editor; a damaged file is read as unconnected.
    VectorSlot* vector = source ? source->toVectorSlot() : nullptr;
    store(scale(vector ? vector->getVector() : getDescriptor().defaultVector));
}

void VectorSlot::reset()
{
    store(getDescriptor().defaultVector);
}

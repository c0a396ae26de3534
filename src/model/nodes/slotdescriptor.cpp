/*
 * Compares slot descriptors and finds a slot's name for a sub-type, with entry 0 as the common
 * fallback.
 */
#include "slotdescriptor.h"

#include <cassert>

const SlotDescriptor SlotDescriptor::null;

bool SlotDescriptor::operator==(const SlotDescriptor& o) const
{
    return connectionOffset == o.connectionOffset && rect == o.rect && tipOffset == o.tipOffset
        && direction == o.direction && names == o.names && kind == o.kind && defaultValue == o.defaultValue
        && index == o.index && side == o.side && defaultVector == o.defaultVector;
}

// -1 asks for the slot's own sub-type. A sub-type without an entry falls back to entry 0, and
// without that to a static empty string, so the returned reference stays valid.
const QString& SlotDescriptor::name(int sub) const
{
    static const QString nullString;
    assert(sub >= -1);
    if (sub == -1) {
        auto own = names.constFind(subType);
        if (own != names.constEnd())
            return own.value();
        sub = 0;
    }
    auto it = names.constFind(unsigned(sub));
    if (it != names.constEnd())
        return it.value();
    it = names.constFind(0);
    if (it != names.constEnd())
        return it.value();
    return nullString;
}

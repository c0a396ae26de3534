#pragma once

#include "core/vector.h"
#include "nodetypes.h"

#include <QMap>
#include <QPoint>
#include <QRect>
#include <QString>

// Describes one connector of a block type: kind, side, direction, default, geometry and its name
// per node sub-type.
class SlotDescriptor
{
public:
    static const SlotDescriptor null;

    SlotDescriptor() = default;

    bool operator==(const SlotDescriptor& o) const;
    bool operator!=(const SlotDescriptor& o) const { return !(*this == o); }
    bool isNull() const { return kind == 0; }

    void setName(const QString& name, unsigned sub) { names[sub] = name; }
    // sub -1 means the descriptor's own sub-type; falls back to sub-type 0, else the null string.
    const QString& name(int sub) const;
    void setSubType(unsigned sub) { subType = sub; }

    int kind = 0; // a NetDock_t value
    unsigned side = 0;
    float defaultValue = 0.0f;
    Vector defaultVector;
    unsigned direction = 0;
    QRect rect;       // relative to the node's top-left corner
    QPoint tipOffset; // relative to the slot's top-left corner
    QPoint connectionOffset;
    unsigned index = 0;
    QMap<unsigned, QString> names;
    unsigned subType = 0;
};

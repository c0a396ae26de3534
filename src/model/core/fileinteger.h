#pragma once

#include <QString>

#include <libxml/tree.h>

// Far beyond any canvas or screen, far below the int range: a coordinate or size from a file is
// held to it before any arithmetic, which could otherwise overflow.
inline constexpr int MAXFILECOORDINATE = 1 << 24;

// A whole number that a file gives for a field with a range. The file may hold a number of any
// length: one beyond every integer type is still a number, outside the range on the side of its
// sign like one merely too large or too small. Text that is no decimal number reads as 0 and is
// then held to the range like a number, so that each field keeps its rule for text.
class FileInteger
{
public:
    FileInteger(const QString& text, long long min, long long max);

    bool isInRange() const { return m_side == 0; }
    bool isBelow() const { return m_side < 0; }
    bool isAbove() const { return m_side > 0; }
    // The number when it is in range, else the end of the range on its side.
    long long value() const { return m_value; }

private:
    long long m_value = 0;
    int m_side = 0;
};

// The attribute `name` of `element` read against [min, max]; a missing attribute reads as text.
FileInteger readFileInteger(xmlNode* element, const char* name, long long min, long long max);

// An id or a reference to one, as every reader of a file takes it: a number, so that "1" and "01"
// are one id, and 0, no id, when the attribute is missing, no decimal number or beyond unsigned.
unsigned readFileId(xmlNode* element, const char* name);

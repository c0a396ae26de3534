#ifndef SEGMENTCOLORINDEX_H
#define SEGMENTCOLORINDEX_H

#include "types/kivtypes.h"

#include <array>
#include <cstdint>

namespace kiv {

// A set of byte values: value v is in the set when bit v % 32 of word v / 32 is set.
class SegmentColorIndex
{
public:
    bool at(unsigned char value) const { return _words[value / 32] >> (value % 32) & 1u; }
    void set(unsigned char value, bool in);

    // The union with the other set.
    void merge(const SegmentColorIndex& other);
    void _clone(const SegmentColorIndex& other) { *this = other; }

    // Grows (steps > 0) or narrows (steps < 0) every run of members by up to |steps| values at
    // each end. Beyond both ends of the value range lie non-members, so 0 and 255 are added and
    // removed like any other value.
    void dilate(int steps);

    // 64 lower-case hexadecimal digits, eight for each word, word 0 first.
    KIVString serialize() const;
    // Reads the form of serialize(). False, with the set unchanged, unless the text is exactly
    // 64 hexadecimal digits (upper or lower case).
    bool unserialize(const KIVString& text);

    // The word in eight lower-case hexadecimal digits (31 gives 0000001f).
    static KIVString uint32toHex(unsigned value);
    // The number that reading in base 16 finds at the start of the text: leading blanks are
    // skipped and reading ends at the first character that is no hexadecimal digit. 0 when
    // there is no digit; 0xffffffff when the number does not fit.
    static unsigned hexToUint32(const KIVString& text);

    bool operator==(const SegmentColorIndex&) const = default;

private:
    std::array<std::uint32_t, 8> _words{};
};

} // namespace kiv

#endif

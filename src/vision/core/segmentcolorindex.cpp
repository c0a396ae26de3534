/*
 * Implements a set of byte values as a 256-bit mask, with union, growing and narrowing, and a
 * fixed-length hexadecimal text form. Serialising and parsing work one 32-bit word at a time
 * through uint32toHex and hexToUint32, and unserialize checks the entire text before it changes
 * any word.
 */
#include "segmentcolorindex.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace kiv {

namespace {

constexpr int hexDigitsPerWord = 8;

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void SegmentColorIndex::set(unsigned char value, bool in)
{
    // Value 70 is bit 6 of word 2.
    const std::uint32_t bit = 1u << (value % 32);
    if (in)
        _words[value / 32] |= bit;
    else
        _words[value / 32] &= ~bit;
}

void SegmentColorIndex::merge(const SegmentColorIndex& other)
{
    for (std::size_t i = 0; i < _words.size(); ++i)
        _words[i] |= other._words[i];
}

void SegmentColorIndex::dilate(int steps)
{
    if (steps == 0)
        return;
    const bool grow = steps > 0;
    // Clamping comes first because std::abs of the smallest int would overflow. A reach of 256
    // already spans the whole value range.
    const int reach = std::abs(std::clamp(steps, -256, 256));
    // Changes are collected here and applied after both passes, so that the passes see the
    // original set and newly added values do not spread further. Growing {10} by 2 marks 11 and 12
    // upwards, then 9 and 8 downwards.
    std::array<bool, 256> marked{};
    // A countdown restarts at every member when growing, at every non-member when narrowing,
    // and marks the values it passes while it runs; one pass upwards, one downwards.
    const auto pass = [&](int first, int step) {
        // When narrowing, the countdown starts full, as if a non-member lay just outside the
        // range: 0 to 5 narrowed by 2 loses 0 and 1 upwards, 5 and 4 downwards, leaving 2 and 3.
        int countdown = grow ? 0 : reach;
        for (int v = first; v >= 0 && v <= 255; v += step) {
            if (at(std::uint8_t(v)) == grow) {
                countdown = reach;
            } else if (countdown > 0) {
                --countdown;
                marked[std::size_t(v)] = true;
            }
        }
    };
    pass(0, 1);
    pass(255, -1);
    for (int v = 0; v <= 255; ++v)
        if (marked[std::size_t(v)])
            set(std::uint8_t(v), grow);
}

KIVString SegmentColorIndex::serialize() const
{
    KIVString text;
    text.reserve(_words.size() * hexDigitsPerWord);
    for (std::uint32_t word : _words)
        text += uint32toHex(word);
    return text;
}

bool SegmentColorIndex::unserialize(const KIVString& text)
{
    if (text.size() != _words.size() * hexDigitsPerWord
        || !std::all_of(text.begin(), text.end(), [](char c) { return hexDigitValue(c) >= 0; }))
        return false;
    // Every piece is now known to be eight digits, so hexToUint32 neither stops early nor hits its
    // limit.
    for (std::size_t i = 0; i < _words.size(); ++i)
        _words[i] = hexToUint32(text.substr(i * hexDigitsPerWord, hexDigitsPerWord));
    return true;
}

KIVString SegmentColorIndex::uint32toHex(unsigned value)
{
    static const char digits[] = "0123456789abcdef";
    KIVString text(hexDigitsPerWord, '0');
    // Fills from the right, lowest four bits first; the remaining places keep their zeros.
    for (int i = hexDigitsPerWord - 1; i >= 0; --i, value >>= 4)
        text[std::size_t(i)] = digits[value & 0xfu];
    return text;
}

unsigned SegmentColorIndex::hexToUint32(const KIVString& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    std::uint64_t value = 0;
    // Capping at one above the largest word keeps the 64-bit value from overflowing on long input
    // while still marking it as too large.
    for (; i < text.size() && hexDigitValue(text[i]) >= 0; ++i)
        value = std::min<std::uint64_t>(value * 16 + std::uint64_t(hexDigitValue(text[i])), 0x100000000u);
    return unsigned(std::min<std::uint64_t>(value, 0xffffffffu));
}

} // namespace kiv

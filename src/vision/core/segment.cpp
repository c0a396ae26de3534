/*
 * Holds the per-channel value sets of a colour class, saves and restores them as text, and edits
 * lists of such classes. Widening is done in two stages: setDilate only records the steps, and
 * applyDilation changes the sets. Channel numbers above 2 trip an assertion in debug builds and
 * have a defined fallback in release builds.
 */
#include "segment.h"

#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace kiv {

namespace {

constexpr std::size_t colorIndexTextLength = 64;

} // namespace

unsigned Segment::checkedChannel(unsigned channel)
{
    assert(channel <= 2 && "channel >= 0 && channel <= 2");
    // Falls back to a valid index because colorIndex has to return a reference to something.
    return channel <= 2 ? channel : 2;
}

SegmentColorIndex& Segment::colorIndex(unsigned channel)
{
    return _colorIndex[checkedChannel(channel)];
}

const SegmentColorIndex& Segment::colorIndex(unsigned channel) const
{
    return _colorIndex[checkedChannel(channel)];
}

bool Segment::channelUsed(unsigned channel) const
{
    assert(channel <= 2 && "channel >= 0 && channel <= 2");
    // The mask holds one bit per channel, so 5 means that channels 0 and 2 take part.
    return channel <= 2 && (_channelsUsed >> channel & 1u);
}

void Segment::setChannelUsed(unsigned channel, bool used)
{
    assert(channel <= 2 && "channel >= 0 && channel <= 2");
    if (channel > 2)
        return;
    if (used)
        _channelsUsed |= 1u << channel;
    else
        _channelsUsed &= ~(1u << channel);
}

void Segment::setDilate(unsigned channel, int steps)
{
    assert(channel < 3 && "channel < 3");
    if (channel < 3)
        _dilate[channel] = steps;
}

int Segment::getDilate(unsigned channel) const
{
    assert(channel < 3 && "channel < 3");
    return channel < 3 ? _dilate[channel] : 0;
}

void Segment::applyDilation()
{
    for (std::size_t c = 0; c < _colorIndex.size(); ++c) {
        _colorIndex[c].dilate(_dilate[c]);
        // Clearing the steps keeps a second call from widening the set again.
        _dilate[c] = 0;
    }
}

void Segment::merge(const Segment& other)
{
    // Pending steps are not merged, so this class's own steps later act on the united set.
    for (std::size_t c = 0; c < _colorIndex.size(); ++c)
        _colorIndex[c].merge(other._colorIndex[c]);
}

KIVString Segment::serializeColorIndex() const
{
    return _colorIndex[0].serialize() + _colorIndex[1].serialize() + _colorIndex[2].serialize();
}

bool Segment::unserializeColorIndex(const KIVString& text)
{
    if (text.size() != 3 * colorIndexTextLength)
        return false;
    // Reads into a temporary first, so that a bad digit in the last set cannot leave the first two
    // replaced.
    std::array<SegmentColorIndex, 3> read;
    for (std::size_t c = 0; c < read.size(); ++c)
        if (!read[c].unserialize(text.substr(c * colorIndexTextLength, colorIndexTextLength)))
            return false;
    _colorIndex = read;
    return true;
}

KIVString Segment::serializeChannelsUsed() const
{
    return std::to_string(int(_channelsUsed));
}

bool Segment::unserializeChannelsUsed(const KIVString& text)
{
    // As atoi reads it, but without its undefined behaviour for numbers that do not fit an int.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Both tests are needed: long may be wider than int, in which case strtol accepts values that
    // int cannot hold.
    const bool outOfRange = errno == ERANGE || value > INT_MAX || value < INT_MIN;
    // Text 13 gives 5, -1 gives 7, and a number outside the range of int gives 0, which switches
    // all channels off.
    _channelsUsed = outOfRange ? 0u : unsigned(int(value)) & 7u;
    return true;
}

bool appendColorClass(std::list<Segment>& list, const Segment& segment)
{
    if (list.size() >= maxColorClasses)
        return false;
    list.push_back(segment);
    return true;
}

void listIndex(std::list<Segment>& list, unsigned i, std::list<Segment>::iterator& it)
{
    // The bound is checked first, since advancing a list iterator past the end is undefined.
    it = i < list.size() ? std::next(list.begin(), i) : list.end();
}

bool swap(std::list<Segment>& list, unsigned a, unsigned b)
{
    // Equal positions count as done before the range check, so they succeed even outside the list.
    if (a == b)
        return true;
    if (a >= list.size() || b >= list.size())
        return false;
    // Exchanges the contents, not the list nodes: an iterator keeps its position and then sees the
    // other class.
    std::swap(*std::next(list.begin(), a), *std::next(list.begin(), b));
    return true;
}

} // namespace kiv

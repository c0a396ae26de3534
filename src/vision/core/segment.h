#ifndef SEGMENT_H
#define SEGMENT_H

#include "color.h"
#include "segmentcolorindex.h"
#include "types/kivtypes.h"

#include <array>
#include <list>

namespace kiv {

// A colour class: for each of the three channels of an image in one colour format, the set of
// accepted values, whether the channel takes part, and a pending widening or narrowing of the
// set; a name and a mean colour for showing the class.
class Segment
{
public:
    const KIVString& name() const { return _name; }
    void setName(const KIVString& name) { _name = name; }
    const Color& meanColor() const { return _meanColor; }
    void setMeanColor(const Color& color) { _meanColor = color; }
    ColorFormat_t::colorFormat_t colorFormat() const { return _colorFormat; }
    void setColorFormat(ColorFormat_t::colorFormat_t format) { _colorFormat = format; }

    // Channels 0 to 2; a larger number is a programming error (asserted; channel 2 in release).
    SegmentColorIndex& colorIndex(unsigned channel);
    const SegmentColorIndex& colorIndex(unsigned channel) const;
    bool channelUsed(unsigned channel) const;
    void setChannelUsed(unsigned channel, bool used);

    // Pending widening (> 0) or narrowing (< 0) of a channel's set, in values.
    void setDilate(unsigned channel, int steps);
    int getDilate(unsigned channel) const;
    // Applies the pending changes to the sets and clears them.
    void applyDilation();

    // Each set becomes its union with the other class's; everything else stays.
    void merge(const Segment& other);
    void _clone(const Segment& other) { *this = other; }

    // The three sets' texts, channel 0 first: 192 characters.
    KIVString serializeColorIndex() const;
    // False, with nothing changed, unless the text is 192 hexadecimal digits.
    bool unserializeColorIndex(const KIVString& text);
    // The channels-used mask as a decimal number.
    KIVString serializeChannelsUsed() const;
    // The mask becomes the decimal number at the start of the text (0 when there is none),
    // masked with 7.
    bool unserializeChannelsUsed(const KIVString& text);

private:
    static unsigned checkedChannel(unsigned channel);

    KIVString _name;
    Color _meanColor;
    std::array<SegmentColorIndex, 3> _colorIndex;
    std::array<int, 3> _dilate{};
    ColorFormat_t::colorFormat_t _colorFormat = ColorFormat_t::RGB;
    unsigned _channelsUsed = 7;
};

// The most colour classes one segmentation tells apart.
constexpr unsigned maxColorClasses = 32;

// Appends a class unless the list already holds maxColorClasses; false when it was refused.
bool appendColorClass(std::list<Segment>& list, const Segment& segment);

// Sets it to the class at position i, or to the end when there is none.
void listIndex(std::list<Segment>& list, unsigned i, std::list<Segment>::iterator& it);

// Exchanges the classes at positions a and b: true at once when a equals b, false when either
// position is outside the list.
bool swap(std::list<Segment>& list, unsigned a, unsigned b);

} // namespace kiv

#endif

// The image block types as project files know them: main type, parent types, names, sub-types
// with their pictures, slots per side in order. A change here silently rewires users' files.
#include "blocktypetable.h"
#include "camera.h"
#include "linedetector.h"
#include "segextractor.h"
#include "segmenter.h"

#include <gtest/gtest.h>

namespace {

const char* kindName(int kind)
{
    switch (kind) {
    case NetDock_t::VALUESLOT:
        return "value";
    case NetDock_t::IMAGESLOT:
        return "image";
    case NetDock_t::SEGIMAGESLOT:
        return "segments";
    default:
        return "other";
    }
}

QString describe(const NodeDescriptor& d)
{
    QString text = QStringLiteral("%1 %2 [%3]").arg(d.getMainType()).arg(d.getParentTypes()).arg(d.getMainName());
    for (unsigned sub = 0; sub < d.numSubTypes(); ++sub)
        text += QStringLiteral(" \"%1\" %2").arg(d.getSubName(sub), d.getSubIconFile(sub));
    const std::pair<SlotPosition_t::slotposition_t, const char*> sides[] = {{SlotPosition_t::LEFT, "L"},
                                                                            {SlotPosition_t::RIGHT, "R"},
                                                                            {SlotPosition_t::TOP, "T"},
                                                                            {SlotPosition_t::BOTTOM, "B"}};
    for (const auto& [side, label] : sides) {
        for (unsigned i = 0; i < d.numSlots(side); ++i) {
            const SlotDescriptor& s = d.getSlot(side, i);
            text += QStringLiteral(" %1%2:%3 (%4)")
                        .arg(label, s.direction == IoDir_t::INPUT ? "<" : ">", s.name(0), kindName(s.kind));
        }
    }
    return text;
}

const std::pair<NodeDescriptor (*)(), const char*> ROWS[] = {
    {&Camera::descriptor, "10 9 [Camera] \"Camera\" camera.png R>:O1 (image)"},
    {&Segmenter::descriptor,
     "12 9 [Segmenter] \"Segmenter\" segmenter.png L<:Image (image) R>:Segmented image (segments)"},
    {&SegExtractor::descriptor,
     "29 9 [SegExtractor] \"Segment extractor\" segextractor.png L<:Segmented image (segments) "
     "L<:Selected segment (value) R>:X (value) R>:Y (value) R>:area (value) R>:segment found (value)"},
    {&LineDetector::descriptor,
     "35 9 [LineDetector] \"Line detector\" linedetector.png L<:image (image) L<:Threshold (value) "
     "L<:EdgeType (value) R>:LineX (value) R>:Line found (value)"},
};

TEST(ImageBlockTypes, FileFormat)
{
    for (const auto& [descriptor, text] : ROWS)
        EXPECT_EQ(describe(descriptor()).toStdString(), text);
}

// An image block added to the table without its file format above or without its pictures fails
// here, by name.
TEST(ImageBlockTypes, EveryRowOfTheFolderHasItsFileFormatAndPictures)
{
    QMap<unsigned short, QString> described;
    for (const auto& [descriptor, text] : ROWS)
        described.insert(descriptor().getMainType(), descriptor().getMainName());
    const QStringList faults =
        blockTypeFaults(BlockFolder::ImageBlocks, described, "tests/vision/blocks/registry_test.cpp");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace

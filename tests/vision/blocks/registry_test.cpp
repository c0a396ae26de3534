// The file format of the image block types (see support/blockfileformat.h).
#include "support/blockfileformat.h"

#include <gtest/gtest.h>

namespace {

using namespace fileformat;

// Each row pins what one image block type puts into a file. Slots are listed by position, and the
// other tests address them by that index: output 3 of the SegExtractor is "segment found". The
// Segmenter's row names only the two parameters that do not depend on its classes; numbered keys
// such as name1 appear only once it holds a class.
const BlockFileFormat FORMATS[] = {
    {.mainType = 10,
     .mainName = "Camera",
     .runBy = NodeType_t::IMAGENODE,
     .subTypes = {{"Camera", "camera.png"}},
     .right = {imageOut("O1")},
     .params = {"colorFormat", "imageQuality", "imageSize"}},
    {.mainType = 12,
     .mainName = "Segmenter",
     .runBy = NodeType_t::IMAGENODE,
     .subTypes = {{"Segmenter", "segmenter.png"}},
     .left = {imageIn("Image")},
     .right = {segmentsOut("Segmented image")},
     .params = {"editSegmentsShown", "numberSegments"}},
    {.mainType = 29,
     .mainName = "SegExtractor",
     .runBy = NodeType_t::IMAGENODE,
     .subTypes = {{"Segment extractor", "segextractor.png"}},
     .left = {segmentsIn("Segmented image"), in("Selected segment")},
     .right = {out("X"), out("Y"), out("area"), out("segment found")},
     .params = {"fullImageShown", "minSegmentArea", "selectedSegment"}},
    {.mainType = 35,
     .mainName = "LineDetector",
     .runBy = NodeType_t::IMAGENODE,
     .subTypes = {{"Line detector", "linedetector.png"}},
     .left = {imageIn("image"), in("Threshold"), in("EdgeType")},
     .right = {out("LineX"), out("Line found")},
     .params = {"edgeType", "fullImageShown", "searchHeight", "searchStart"}},
};

// Runs each test of the shared suite once per row. The names testName gives must differ between
// rows, since googletest refuses duplicates within one suite.
INSTANTIATE_TEST_SUITE_P(ImageBlocks, BlockFileFormats, ::testing::ValuesIn(FORMATS), testName);

// An image block added to the table without its file format above or without its pictures fails
// here, by name.
TEST(ImageBlockTypes, EveryRowOfTheFolderHasItsFileFormatAndPictures)
{
    // The rows are checked as a whole against the folder, which the per-row suite cannot do: it
    // never sees a type that has no row.
    const QStringList faults =
        fileFormatFaults(BlockFolder::ImageBlocks, FORMATS, "tests/vision/blocks/registry_test.cpp");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace

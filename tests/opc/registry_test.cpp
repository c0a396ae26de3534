// The file format of the OPC block types (see support/blockfileformat.h).
#include "support/blockfileformat.h"

#include <gtest/gtest.h>

namespace {

using namespace fileformat;

QList<FileFormatSlot> bits(FileFormatSlot (*slot)(const QString&, float))
{
    QList<FileFormatSlot> list;
    for (int i = 0; i < 8; ++i)
        list << slot(QStringLiteral("Bit %1").arg(i), 0);
    return list;
}

const BlockFileFormat FORMATS[] = {
    {.mainType = 57,
     .mainName = "OPC digital output",
     .subTypes = {{"OPC digital output", "opc_digitaloutput.png"}},
     .left = bits(&in),
     .params = {"port"}},
    {.mainType = 58,
     .mainName = "OPC digital input",
     .subTypes = {{"OPC digital input", "opc_digitalinput.png"}},
     .right = bits(&out),
     .params = {"port"}},
    {.mainType = 60,
     .mainName = "OPC analog output",
     .subTypes = {{"OPC analog output", "opc_analogoutput.png"}},
     .left = {in("Value")},
     .params = {"port"}},
    {.mainType = 59,
     .mainName = "OPC analog input",
     .subTypes = {{"OPC analog input", "opc_analoginput.png"}},
     .right = {out("Value")},
     .params = {"port"}},
};

INSTANTIATE_TEST_SUITE_P(Opc, BlockFileFormats, ::testing::ValuesIn(FORMATS), testName);

// An OPC block added to the table without its file format above or without its pictures fails
// here, by name.
TEST(OpcBlockTypes, EveryRowOfTheFolderHasItsFileFormatAndPictures)
{
    const QStringList faults = fileFormatFaults(BlockFolder::Opc, FORMATS, "tests/opc/registry_test.cpp");
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace

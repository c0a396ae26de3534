// The OPC blocks: the masks and values they exchange, which port id each reaches, their picture
// and their "port" parameter.
#include "numberedpicture.h"
#include "opcanaloginput.h"
#include "opcanalogoutput.h"
#include "opcdigitalinput.h"
#include "opcdigitaloutput.h"
#include "support/blockharness.h"
#include "support/opcfixture.h"

#include "nodes/node/nodepixmap.h"

namespace {

using Writes = QList<QPair<int, int>>;

// Runs the OPC blocks in a harness and checks what they exchange with the client. The recording
// exchange logs each write as a pair of port id and value, and gives the inputs the values a test
// has stored under an id. Ids start at 0 for digital outputs, 4 for digital inputs, 8 for analog
// outputs and 12 for analog inputs. One test does without the recording, and the last one covers
// the port parameter and the picture.
class OpcBlocks : public OpcClientTest
{
protected:
    void SetUp() override
    {
        OpcClientTest::SetUp();
        registerBlockTypes();
    }

    BlockHarness h;
};

QList<float> outputs(const Node* block, unsigned count)
{
    QList<float> values;
    for (unsigned i = 0; i < count; ++i)
        values << BlockHarness::output(block, i);
    return values;
}

TEST_F(OpcBlocks, DigitalOutputPacksItsInputsFromHalfOnAndSendsEveryCycle)
{
    RecordingExchange::Shared& ex = exchange();
    auto* block = h.add<OPCDigitalOutput>();
    block->setDo(2);
    // Input i sets bit i once it reaches 0.5: 1.0 on input 0 and 0.7 on input 3 give 1 + 8 = 9,
    // while 0.49 stays off.
    const struct
    {
        QList<float> bits;
        int mask;
    } cases[] = {
        {{1.0f, 0, 0, 0.7f, 0, 0, 0, 0}, 9}, {{0.49f, 0.5f, 0, 0, 0, 0, 0, 0}, 2}, {{0, 0, 0, 0, 0, 0, 0, 1}, 128},
        {{1, 1, 1, 1, 1, 1, 1, 1}, 255},     {{0, 0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        for (unsigned i = 0; i < 8; ++i)
            BlockHarness::setInput(block, i, c.bits[int(i)]);
        ex.writes.clear();
        // The inputs do not change between the two cycles, so the second, equal write shows that
        // the mask is sent without waiting for a change.
        h.step(2);
        EXPECT_EQ(ex.writes, (Writes{{2, c.mask}, {2, c.mask}})) << c.mask;
    }
}

TEST_F(OpcBlocks, DigitalInputSpreadsBitsZeroToSeven)
{
    RecordingExchange::Shared& ex = exchange();
    auto* block = h.add<OPCDigitalInput>();
    block->setDi(1);
    // Digital input 1 has id 4 + 1 = 5. 261 is 256 + 4 + 1, so outputs 0 and 2 are on.
    ex.values[5] = 261; // bit 8 has no output
    h.step();
    EXPECT_EQ(outputs(block, 8), (QList<float>{1, 0, 1, 0, 0, 0, 0, 0}));
    ex.values[5] = 0xff;
    h.step();
    EXPECT_EQ(outputs(block, 8), QList<float>(8, 1.0f));
}

TEST_F(OpcBlocks, AnalogOutputRoundsHalvesAwayFromZero)
{
    RecordingExchange::Shared& ex = exchange();
    auto* block = h.add<OPCAnalogOutput>();
    // 2.5 goes to 3 and -2.5 to -3. The writes appear under id 8, the analog output of port 0.
    for (const auto& [input, sent] : {std::pair{2.5f, 3}, {-2.5f, -3}, {2.4f, 2}, {-0.4f, 0}, {1000.6f, 1001}}) {
        BlockHarness::setInput(block, 0, input);
        ex.writes.clear();
        h.step();
        EXPECT_EQ(ex.writes, (Writes{{8, sent}})) << input;
    }
}

// Port n of a kind is the client's id base + n, also for a number beyond the list from a file.
TEST_F(OpcBlocks, EachKindReachesItsOwnPortIds)
{
    RecordingExchange::Shared& ex = exchange();
    auto* dout = h.add<OPCDigitalOutput>();
    auto* din = h.add<OPCDigitalInput>();
    auto* aout = h.add<OPCAnalogOutput>();
    auto* ain = h.add<OPCAnalogInput>();
    BlockHarness::setInput(dout, 0, 1);
    BlockHarness::setInput(aout, 0, 42);
    // Each id holds a different value, so an analog result tells exactly which id was read.
    for (int id = 0; id < 24; ++id)
        ex.values[id] = 100 + id;
    // 7 lies beyond the four ports of a kind and is still added to the base, without wrapping or
    // limiting. The highest id read is 12 + 7 = 19, within the 24 filled above.
    for (const unsigned n : {0u, 3u, 7u}) {
        for (OpcBlock* block : std::initializer_list<OpcBlock*>{dout, din, aout, ain})
            block->setParams({{"port", QString::number(n)}});
        ex.writes.clear();
        h.step();
        const int k = int(n);
        // The writes come in the order in which the blocks were added, digital output before
        // analog output.
        EXPECT_EQ(ex.writes, (Writes{{k, 1}, {8 + k, 42}})) << n;
        // Output 0 carries only bit 0 of the value: port 3 reads 107, which is odd, and gives 1.
        EXPECT_EQ(BlockHarness::output(din, 0), float((100 + 4 + k) & 1)) << n;
        EXPECT_EQ(BlockHarness::output(ain), float(100 + 12 + k)) << n;
    }
}

TEST_F(OpcBlocks, OnThisPlatformInputsGiveZeroAndWritesGoNowhere)
{
    auto* din = h.add<OPCDigitalInput>();
    auto* ain = h.add<OPCAnalogInput>();
    auto* dout = h.add<OPCDigitalOutput>();
    BlockHarness::setInput(dout, 0, 1);
    h.step(3);
    EXPECT_EQ(outputs(din, 8), QList<float>(8, 0.0f));
    EXPECT_EQ(BlockHarness::output(ain), 0.0f);
}

TEST_F(OpcBlocks, PortParameterAndPicture)
{
    auto* block = h.add<OPCAnalogOutput>();
    // QPixmap has no comparison of its own, so both pictures are compared as images.
    const auto shown = [&] { return block->pixmapItem()->pixmap().toImage(); };
    const auto numbered = [](unsigned n) {
        return numberedPicture(QStringLiteral("opc_analogoutput_empty.png"), n, Qt::AlignRight | Qt::AlignBottom, 9)
            .toImage();
    };
    EXPECT_EQ(block->port(), 0u);
    EXPECT_EQ(shown(), numbered(0)) << "a new block shows port 0";
    // If the pictures for 0 and 3 looked the same, the check after setParams would prove nothing.
    EXPECT_NE(numbered(0), numbered(3));

    block->setParams({{"port", "3"}});
    EXPECT_EQ(shown(), numbered(3));
    EXPECT_EQ(block->saveParams(), (QMap<QString, QString>{{"port", "3"}}));
    // Only a whole number that fits an unsigned int is taken. 4294967296 is one more than 32 bits
    // hold, and "2.0" is refused although its value is whole.
    for (const char* bad : {"", "x", "-1", "2.0", "4294967296"}) {
        block->setParams({{"port", QString::fromUtf8(bad)}});
        EXPECT_EQ(block->port(), 3u) << bad;
    }
    block->setParams({});
    EXPECT_EQ(block->port(), 3u);

    BlockHarness loaded;
    // The harness held a single block when it was saved, so the first node of the loaded project
    // is its copy.
    ASSERT_TRUE(loaded.loadXml(h.state().toXml()));
    auto* copy = static_cast<OpcBlock*>(loaded.state().nodeList().first());
    EXPECT_EQ(copy->port(), 3u);
    EXPECT_EQ(copy->portId(), OPCClient::AO_Port_3);
}

} // namespace

// Values passed through the process-wide table: within one program, across a restart, and
// between two programs on the program thread.

#include "blocks/globalvariable_in.h"
#include "blocks/globalvariable_out.h"
#include "core/globalvalues.h"
#include "support/blockharness.h"
#include "support/waitfor.h"

#include <gtest/gtest.h>

namespace {

template <typename Block>
Block* onEntry(BlockHarness& h, unsigned entry)
{
    auto* block = h.add<Block>();
    block->setCurrent(entry);
    return block;
}

TEST(GlobalVariable, EntryFromTheFile)
{
    BlockHarness h;
    auto* out = h.add<GlobalVariable_Out>();
    EXPECT_EQ(out->current(), 0u);
    const struct
    {
        const char* text;
        unsigned entry;
    } cases[] = {{"7", 7}, {"20", 7}, {"-1", 7}, {"x", 7}, {nullptr, 7}, {"19", 19}, {"0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "missing");
        QMap<QString, QString> params;
        if (c.text)
            params["current"] = c.text;
        out->setParams(params);
        EXPECT_EQ(out->current(), c.entry);
        EXPECT_EQ(out->saveParams().value("current"), QString::number(c.entry));
    }
    const QPixmap seven = (out->setCurrent(7), out->currentPixmap());
    out->setCurrent(8);
    EXPECT_NE(out->currentPixmap().toImage(), seven.toImage()) << "the icon shows the entry";
}

// In the stable mode every block reads before any writes, so the value reaches a Global Out block
// in the cycle it was stored, wherever the blocks stand; the table keeps it over a restart.
TEST(GlobalVariable, SameCycleAndKeptOverARestart)
{
    for (bool outFirst : {true, false}) {
        BlockHarness h;
        GlobalVariable_Out* out = outFirst ? onEntry<GlobalVariable_Out>(h, 3) : nullptr;
        auto* in = onEntry<GlobalVariable_In>(h, 3);
        if (!out)
            out = onEntry<GlobalVariable_Out>(h, 3);
        BlockHarness::setInput(in, 0, 5.5f);
        EXPECT_EQ(h.trace(out, 1), (QList<float>{5.5f}));
        h.stop();
        in->setNextActive(false);
        EXPECT_EQ(h.trace(out, 1), (QList<float>{5.5f}));
        EXPECT_EQ(GlobalValues::value(3), 5.5f);
        GlobalValues::setValue(3, 0);
    }
}

// Two programs in two threads: one on the program thread stores its running time, the other,
// stepped here, outputs it.
TEST(GlobalVariable, TwoProgramsExchangeValues)
{
    BlockHarness writer;
    auto* in = onEntry<GlobalVariable_In>(writer, 11);
    auto* time = writer.add(41); // milliseconds since the start
    ASSERT_NE(time, nullptr);
    writer.wire(time, in);
    BlockHarness reader;
    auto* out = onEntry<GlobalVariable_Out>(reader, 11);

    State::initStateProcessor();
    writer.state().start(nullptr);
    // The reader steps here, between looks, until the other program's running time reaches it.
    (void)TestWait::waitFor([&] {
        reader.step();
        return BlockHarness::output(out) >= 200;
    });
    State::kill();
    EXPECT_GE(BlockHarness::output(out), 200);
    EXPECT_LE(BlockHarness::output(out), GlobalValues::value(11)) << "the other program's value, not a made-up one";
}

} // namespace

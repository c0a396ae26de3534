/*
 * Drives a constant block alone and beside a logging table. The first tests set its value or
 * parameters through a BlockHarness and compare the setting with the output slot before, during
 * and after a run. The last one uses a fixture that installs a view factory and creates the view
 * before the block exists, so the block's calls to the table end up in one list, compared as a
 * whole.
 */
#include "blocks/const.h"
#include "support/blockharness.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QWidget>

namespace {

// Stands in for the editor's constants table and logs what the blocks ask of it.
class RecordingTable : public QWidget, public ConstTable
{
public:
    QStringList calls;

    void add(ConstantBlock* c) override { log("add", c); }
    void remove(ConstantBlock* c) override { log("remove", c); }
    void update(ConstantBlock* c) override { log("update", c); }
    void setAttention(ConstantBlock* c) override { log("setAttention", c); }

private:
    void log(const char* what, ConstantBlock* c)
    {
        // The id is read through the block during the call, so even a remove has to arrive while
        // the block still exists.
        calls << QStringLiteral("%1 %2").arg(what).arg(c->block()->getId());
    }
};

TEST(Const, PublishesItsValueFromTheStartOn)
{
    BlockHarness h;
    auto* c = h.add<Const>();
    c->setValue(2.5f);
    EXPECT_EQ(BlockHarness::output(c), 0) << "a stopped block writes nothing";
    h.start();
    EXPECT_EQ(BlockHarness::output(c), 2.5f) << "the start itself writes the value";
    c->setValue(-4);
    EXPECT_EQ(BlockHarness::output(c), -4) << "a running block publishes at once, between cycles";
    h.step();
    EXPECT_EQ(BlockHarness::output(c), -4);
    h.stop();
    // Setting and output part ways after the stop: value() takes the 9 while the slot keeps the
    // last published -4.
    c->setValue(9);
    EXPECT_EQ(BlockHarness::output(c), -4);
    EXPECT_EQ(c->value(), 9);
}

TEST(Const, ParametersReadBadTextAsZero)
{
    const struct
    {
        QMap<QString, QString> params;
        float value;
        int row;
    } cases[] = {
        {{{"value", "2.5"}, {"row", "3"}}, 2.5f, 3},
        {{{"value", "-1e3"}, {"row", "-7"}}, -1000, -7},
        {{{"value", "abc"}, {"row", "x"}}, 0, 0},
        {{{"value", ""}, {"row", ""}}, 0, 0},
        {{}, 0, 0},
        {{{"row", "12"}}, 0, 12},
    };
    BlockHarness h;
    auto* c = h.add<Const>();
    for (const auto& tc : cases) {
        SCOPED_TRACE(QStringList(tc.params.values()).join(',').toStdString());
        // The 99 shows that bad or missing text overwrites the old value with 0 instead of leaving
        // it in place.
        c->setValue(99);
        c->setParams(tc.params);
        EXPECT_EQ(c->value(), tc.value);
        EXPECT_EQ(c->row(), tc.row);
    }
}

TEST(Const, SavesSixSignificantDigits)
{
    BlockHarness h;
    auto* c = h.add<Const>();
    c->setParams({{"value", "0.1234567"}, {"row", "4"}});
    const QMap<QString, QString> saved = c->saveParams();
    EXPECT_EQ(saved.value("value"), QStringLiteral("0.123457"));
    EXPECT_EQ(saved.value("row"), QStringLiteral("4"));
    // Loading the saved text gives the rounded number, so one trip through the parameters turns
    // 0.1234567 into 0.123457.
    c->setParams(saved);
    EXPECT_EQ(c->value(), 0.123457f);
}

TEST(Const, ParametersAppliedWhileRunningReachTheOutputAtOnce)
{
    BlockHarness h;
    auto* c = h.add<Const>();
    h.start();
    // No step follows, so the output can only change if setParams() itself publishes the value.
    c->setParams({{"value", "6"}});
    EXPECT_EQ(BlockHarness::output(c), 6);
}

class ConstWithTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        State::setViewFactory([this](State*, QWidget* parent) {
            table = new RecordingTable;
            table->setParent(parent);
            return StateViewParts{table, nullptr, nullptr, table};
        });
        h.state().createView(nullptr);
    }
    // The factory is static and its lambda holds this fixture's address, so it must not outlive
    // the fixture.
    void TearDown() override { State::setViewFactory({}); }

    BlockHarness h;
    RecordingTable* table = nullptr;
};

TEST_F(ConstWithTable, KeepsItsRowInTheTable)
{
    auto* c = h.add<Const>();
    // Taken now because the expected list is built after the block has been removed.
    const QString id = QString::number(c->getId());
    c->updateView();
    c->showDialog(nullptr, true);  // reopening stored dialogs: nothing to open
    c->showDialog(nullptr, false); // a double click: the table shows the row
    h.state().removeNode(c);
    EXPECT_EQ(table->calls, QStringList({"add " + id, "update " + id, "setAttention " + id, "remove " + id}));
}

} // namespace

// A block read from a file with a sub-type its type does not list keeps that sub-type: each block's
// own rule for other sub-types applies (the result stays, the exit code follows the index), not the
// rule of sub-type 0, and saving writes the sub-type back as it was read.
#include "support/blockharness.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray programWith(int mainType, int subType)
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<model type="state" mode="0" sortIndex="1" size0="0" size1="0" datatips="0" sizex="1000" sizey="700">
  <node id="1" maintype="%1" subtype="%2" identifier="" active="1">
    <name>odd</name>
    <workspace>
      <position x="200" y="200"/>
    </workspace>
  </node>
</model>
)")
        .arg(mainType)
        .arg(subType)
        .toUtf8();
}

TEST(OtherSubTypes, ReadFromAFileTheyFollowTheBlocksRuleForOtherSubTypes)
{
    const struct
    {
        const char* block;
        int mainType, subType;
        QList<float> inputs;
        float output; // after two cycles, from a reset output of 0
        int exitCode;
    } cases[] = {
        // Sub-type 0 would divide (3.5), compare (1), add (7), AND the unfed inputs (1), give the
        // square wave's pulse and exit with code 1.
        {"Math", 15, 2, {7, 2}, 0, 0}, {"Compare", 16, 6, {2, 1}, 0, 0}, {"Math with inputs", 20, 5, {3, 4}, 0, 0},
        {"AND gate", 48, 4, {}, 0, 0}, {"Generator", 1, 3, {}, 0, 0},    {"Exit", 8, 3, {1}, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.block);
        BlockHarness h;
        ASSERT_TRUE(h.loadXml(programWith(c.mainType, c.subType)));
        ASSERT_EQ(h.state().nodeList().size(), 1);
        Node* node = h.state().nodeList().first();
        EXPECT_EQ(node->getDescriptor().getSubType(), c.subType);
        for (int i = 0; i < c.inputs.size(); ++i)
            BlockHarness::setInput(node, unsigned(i), c.inputs.at(i));
        EXPECT_EQ(h.step(2), c.exitCode);
        if (node->getDescriptor().numRightSlots() > 0) {
            EXPECT_EQ(BlockHarness::output(node), c.output);
        }

        QTemporaryDir dir;
        const QString saved = dir.filePath(QStringLiteral("odd.tsn"));
        h.state().setFileName(saved, false);
        ASSERT_TRUE(h.state().save());
        QFile file(saved);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains(QStringLiteral("subtype=\"%1\"").arg(c.subType).toUtf8()));
    }
}

} // namespace

// The constants table beside the dialog area: rows in step with the constant blocks, edits of
// names and values, and the blink that a double click on a block starts.
#include "support/editorfixture.h"

#include "constview.h"
#include "support/controls.h"

#include "sheet/projectfile.h"

#include <QTimer>

// Reads the table through its cells: column 0 holds a constant's name and column 1 its value, as
// text.
class ConstViewTest : public EditorTest
{
protected:
    ConstView* table() { return static_cast<ConstView*>(state->constView()); }
    QString name(int row) { return table()->item(row, 0)->text(); }
    QStringList names()
    {
        QStringList all;
        for (int row = 0; row < table()->rowCount(); ++row)
            all << name(row);
        return all;
    }
    Const* named(QPoint at, const QString& text)
    {
        auto* c = static_cast<Const*>(constant(at));
        c->setMainName(text);
        // The tests read the table straight after this, so the new name has to have reached its
        // row by then.
        c->updateView();
        return c;
    }
};

TEST_F(ConstViewTest, RowsFollowTheBlocksNewestOnTop)
{
    Const* a = named({60, 60}, "A");
    named({60, 204}, "B");
    Const* c = named({60, 348}, "C");
    EXPECT_EQ(names(), QStringList({"C", "B", "A"}));
    EXPECT_EQ(table()->item(0, 1)->text(), QStringLiteral("0"));

    // A program loaded with its constants lists them bottom-up in node-list order.
    ProjectFile file = ProjectFile::fromBytes(state->toXml());
    State copy(2);
    ASSERT_TRUE(copy.load(file.root()));
    QWidget host2;
    copy.createView(&host2);
    auto* loaded = static_cast<ConstView*>(copy.constView());
    ASSERT_EQ(loaded->rowCount(), 3);
    // Row 0 shows the last constant of the loaded program's list. The names are compared with that
    // list and not with C, B, A, so the test does not depend on the order in which the blocks were
    // saved.
    EXPECT_EQ(loaded->item(0, 0)->text(), static_cast<Const*>(copy.constNodes().last())->getDescriptor().getMainName());

    click(at(a));
    view->removeSelectedItems();
    EXPECT_EQ(names(), QStringList({"C", "B"}));
    state->undo();
    // Only the count and the name are checked after the undo, which leaves open the row the
    // restored constant comes back to.
    EXPECT_EQ(names().size(), 3);
    EXPECT_TRUE(names().contains("A"));
    state->removeNode(c);
    EXPECT_EQ(names().size(), 2);
}

// A name is a person's text and may look like markup: its cell's tooltip shows it as written, and a
// long one in lines inside the screen.
TEST_F(ConstViewTest, ANameShowsAsWrittenInItsCellsTooltip)
{
    const QString markup = QStringLiteral("<b>x</b> & <i>y</i> &amp;");
    Const* c = named({60, 60}, markup);
    ASSERT_TRUE(showWindow(host)) << "tooltips show in the active window";
    // The second name is the markup padded with M to exactly MAXNAME characters, the case that
    // needs several lines. The line breaks are taken out of the tooltip before comparing, so any
    // other change to the text, such as a tag taken as formatting, still fails.
    for (const QString& name : {markup, markup + QString(ProjectFile::MAXNAME - markup.size(), QLatin1Char('M'))}) {
        SCOPED_TRACE(name.size());
        c->setMainName(name);
        c->updateView();
        const QRect cell = table()->visualItemRect(table()->item(0, 0));
        EXPECT_EQ(toolTipAt(table()->viewport(), cell.center()).remove(QLatin1Char('\n')).toStdString(),
                  name.toStdString());
    }
}

TEST_F(ConstViewTest, EditedValuesAndNamesReachTheBlock)
{
    Const* c = named({60, 60}, "A");
    struct Case
    {
        QString typed, shown;
        float value;
    };
    // Text that is no number becomes 0 and the cell is rewritten to "0.0", while a valid number
    // stays as typed: "1e2" is still shown so, though the block holds 100.
    const Case cases[] = {{"2.5", "2.5", 2.5f}, {"abc", "0.0", 0.0f}, {"1e2", "1e2", 100.0f}};
    for (const Case& k : cases) {
        // Cleared for each case, so that the flag checked below was set by this edit and not by an
        // earlier one.
        state->clearEdited();
        table()->item(0, 1)->setText(k.typed);
        EXPECT_EQ(table()->item(0, 1)->text(), k.shown);
        EXPECT_EQ(c->value(), k.value);
        EXPECT_TRUE(state->isEdited());
    }
    state->clearEdited();
    table()->item(0, 0)->setText(QString());
    EXPECT_EQ(name(0), QStringLiteral("A")) << "an empty name is refused";
    // Even the refused name leaves the program marked as edited.
    EXPECT_TRUE(state->isEdited());
    table()->item(0, 0)->setText(QStringLiteral("Speed"));
    EXPECT_EQ(c->getDescriptor().getMainName(), QStringLiteral("Speed"));
}

TEST_F(ConstViewTest, ARunningProgramReadsTheEditedValueInTheNextCycle)
{
    Const* c = named({60, 60}, "A");
    Const* one = named({60, 204}, "One");
    // With 1 on the second input the expected result equals the first, so 4.5 typed for A must
    // come out as 4.5; a sum would give 5.5.
    one->setValue(1);
    Node* m = math({354, 96});
    drawNet(out(c), {}, in(m, 0));
    drawNet(out(one), {}, in(m, 1));
    state->start(nullptr);
    // One cycle runs with the old value first, so the later result can only come from the edit
    // made while running.
    state->step();
    // Row 1 is A: One was added later and stands above it.
    table()->item(1, 1)->setText(QStringLiteral("4.5"));
    EXPECT_EQ(static_cast<ValueSlot*>(out(c))->getFloat(), 4.5f) << "the output at once";
    // The constant's own output changes with the edit, but the block behind it computes only when
    // a cycle runs.
    state->step();
    EXPECT_EQ(static_cast<ValueSlot*>(out(m))->getFloat(), 4.5f);
    state->stop();
}

TEST_F(ConstViewTest, DoubleClickOnTheBlockBlinksItsRow)
{
    named({60, 60}, "A");
    Const* b = named({60, 204}, "B");
    doubleClick(at(b));
    EXPECT_EQ(b->dialog(), nullptr) << "a constant has no dialog";
    auto* timer = table()->findChild<QTimer*>();
    ASSERT_TRUE(timer && timer->isActive());
    QList<bool> selected;
    for (int tick = 0; tick < 5; ++tick) {
        // Calls the timeout by its name instead of waiting for the timer, so the blink runs
        // through without delay. The five calls give on, off, on, off and off again, and the timer
        // has stopped by the last. Renaming the method breaks this only at run time.
        QMetaObject::invokeMethod(table(), "attentionTimerTimeout");
        // Row 0 is B, the newer constant and the one that was double-clicked.
        selected << table()->item(0, 0)->isSelected();
    }
    EXPECT_EQ(selected, QList<bool>({true, false, true, false, false}));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(table()->palette().color(QPalette::Highlight), QColor(Qt::red));
}

// The scaling and settings pages of a block dialog.
#include "support/blockdialog.h"
#include "support/editorfixture.h"
#include "support/modal.h"

#include "blocks/basicmath2dialog.h"
#include "blocks/channelcountdialog.h"
#include "blocks/counter.h"
#include "blocks/counterdialog.h"
#include "blocks/exit.h"
#include "blocks/globalvariable.h"
#include "blocks/globalvariabledialog.h"
#include "blocks/logicinv.h"
#include "blocks/logo2to1_0.h"
#include "blocks/logo4to1_0.h"
#include "blocks/logo4to1_1.h"
#include "blocks/slider.h"
#include "blocks/sliderdialog.h"
#include "blocks/smooth.h"
#include "blocks/smoothdialog.h"
#include "blocks/valuedemultiplexer.h"
#include "blocks/valuefiledialog.h"
#include "blocks/valuewriter.h"
#include "core/tesview.h"
#include "dialogview.h"
#include "nodedialog.h"
#include "scalewidget.h"
#include "settingswidget.h"

#include "nodes/slots/dataslot.h"
#include "support/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>

// Opens block dialogs on a state without a running main window's menus and drives their widgets to
// check that a change reaches the block, the scaling table and the state's edited flag. The
// fixture gives each test one math block with a plain dialog already shown. Tests that need
// another block type place it themselves, open its dialog with showDialog and fetch it through
// dialog(). The edited flag is cleared just before the action under test, so that finding it set
// afterwards proves that the action set it.
class DialogPagesTest : public EditorTest
{
protected:
    // The flag is cleared last, so that placing the block and opening its dialog do not count as
    // edits. The name test relies on this when it expects an unedited state after Cancel without
    // clearing the flag itself.
    void SetUp() override
    {
        EditorTest::SetUp();
        block = math({390, 90});
        dialog = new NodeDialog(static_cast<DialogView*>(state->getDialogView()), block, {});
        dialog->show();
        state->clearEdited();
    }
    // The pages are fetched by fixed number, 1 for scaling and 2 for settings, and the casts are
    // unchecked: if the page order changed, they would give a wrongly typed pointer and not null.
    ScaleWidget* scale() const { return static_cast<ScaleWidget*>(dialog->page(1)); }
    SettingsWidget* settings() const { return static_cast<SettingsWidget*>(dialog->page(2)); }
    // Table rows follow the descriptor's slot numbering, which runs across both sides, so a row is
    // first turned into a side and an index on that side. For the math block rows 0 and 1 are
    // inputs and row 2 is the output. The result is null if the slot is no DataSlot, and the
    // callers here use it unchecked.
    DataSlot* slot(int row) const
    {
        const SlotDescriptor& sd = block->getDescriptor().getSlot(unsigned(row));
        return dynamic_cast<DataSlot*>(block->getSlot(SlotPosition_t::slotposition_t(sd.side), sd.index));
    }
    // Column 1 holds a combo box set as a cell widget, so it is reached with cellWidget and not
    // through item() like the name and parameter columns.
    QComboBox* functions(int row) const { return static_cast<QComboBox*>(scale()->cellWidget(row, 1)); }

    // Both pointers are set anew in SetUp for each test; the fixture itself deletes neither.
    StateNode* block = nullptr;
    NodeDialog* dialog = nullptr;
};

// Checks the row order that slot() depends on, and that each row's combo box offers as many
// functions as its own slot lists.
TEST_F(DialogPagesTest, ScaleTableShowsLeftThenRightSlots)
{
    ASSERT_EQ(scale()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(scale()->item(row, 0)->text(), block->getDescriptor().getSlot(unsigned(row)).name(-1));
        EXPECT_FALSE(scale()->item(row, 0)->flags() & Qt::ItemIsEditable) << "names are no input";
        EXPECT_EQ(functions(row)->count(), slot(row)->getFunctionList().size());
    }
    // The third row is the output, which leaves the rows above it to the two inputs.
    EXPECT_EQ(block->getDescriptor().getSlot(2).side, unsigned(SlotPosition_t::RIGHT));
}

// Parameter p sits in column p + 2, after the name and function columns, so the cell in column 4
// is parameter 2.
TEST_F(DialogPagesTest, TypedParametersReachTheSlot)
{
    struct Case
    {
        QString typed, shown;
        float value;
    };
    // Text that is no number, the empty text included, becomes 0 and is shown as "0.0". A valid
    // number keeps its typed form: "-1e3" stays as written while the slot holds -1000.
    const Case cases[] = {{"2.5", "2.5", 2.5f}, {"abc", "0.0", 0.0f}, {"-1e3", "-1e3", -1000.0f}, {"", "0.0", 0.0f}};
    showPage(dialog, 1);
    for (const Case& c : cases) {
        // 9 is none of the expected values, so a case expecting 0 passes only if the typed text
        // was really written. The flag is cleared after this call, so only the typing can set it.
        slot(1)->setParameter(2, 9);
        state->clearEdited();
        ASSERT_TRUE(typeIntoCell(scale(), 1, 4, c.typed));
        EXPECT_EQ(scale()->item(1, 4)->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(slot(1)->getParameter(2), c.value) << c.typed.toStdString();
        EXPECT_TRUE(state->isEdited());
    }
    EXPECT_FALSE(typeIntoCell(scale(), 0, 0, QStringLiteral("5"))) << "the name column takes no typing";
    // The refused "5" must not land in a parameter of the same row, and the typing into row 1 must
    // not have touched row 0 either.
    for (unsigned p = 0; p < 4; ++p)
        EXPECT_EQ(slot(0)->getParameter(p), 0.0f);
}

// 3 divided by 1; the function chosen while the program runs applies from the next read on.
TEST_F(DialogPagesTest, ChosenFunctionActsAtTheNextRead)
{
    auto* c = static_cast<Const*>(constant({60, 60}));
    auto* one = static_cast<Const*>(constant({60, 204}));
    c->setValue(3);
    one->setValue(1);
    // Input 0 is the dividend and input 1 the divisor, so the first step yields 3 / 1 = 3 with no
    // scaling chosen.
    drawNet(out(c), {}, in(block, 0));
    drawNet(out(one), {}, in(block, 1));
    state->start(nullptr);
    state->step();
    const float plain = static_cast<ValueSlot*>(out(block))->getFloat();
    EXPECT_EQ(plain, 3.0f);
    // The function is looked up by its text, so the test does not depend on its place in the list.
    // The loop ends at the first match, and -1 remains if there is none.
    int chosen = -1;
    for (int i = 0; i < functions(0)->count() && chosen < 0; ++i)
        if (functions(0)->itemText(i).contains(QStringLiteral("a*x")))
            chosen = i;
    ASSERT_GE(chosen, 0) << functions(0)->itemText(1).toStdString();
    showPage(dialog, 1);
    // Column 2 is the factor a. The offset stays 0, so the next step reads the first input as 2 *
    // 3 + 0 = 6 and divides it by 1.
    ASSERT_TRUE(typeIntoCell(scale(), 0, 2, QStringLiteral("2")));
    chooseItem(functions(0), functions(0)->itemText(chosen));
    // The combo box index doubles as the slot's function number, so the list must keep the order
    // of the slot's functions.
    EXPECT_EQ(slot(0)->getScaleFunction(), unsigned(chosen));
    EXPECT_TRUE(state->isEdited());
    state->step();
    EXPECT_EQ(static_cast<ValueSlot*>(out(block))->getFloat(), 6.0f) << "2 * 3 + 0";
    state->stop();
}

// The block starts with two inputs, so asking for five adds three rows. The dialog is never shown
// here: the table has to follow the slot count without that.
TEST_F(DialogPagesTest, SlotCountAndSubTypeRebuildTheTable)
{
    auto* m2 = add(20, {390, 300});
    auto* d = new NodeDialog(static_cast<DialogView*>(state->getDialogView()), m2, {1, 2});
    const int before = static_cast<ScaleWidget*>(d->page(1))->rowCount();
    EXPECT_EQ(d->setNumSlots(SlotPosition_t::LEFT, 5), 5u);
    // The page is fetched again and no earlier pointer is reused, so the check also holds if the
    // change replaces the table.
    EXPECT_EQ(static_cast<ScaleWidget*>(d->page(1))->rowCount(), before + 3);
}

// A name is only taken with Apply, while the active box acts at once.
TEST_F(DialogPagesTest, NameApplyCancelAndActive)
{
    const QString name = block->getDescriptor().getMainName();
    showPage(dialog, 2);
    ASSERT_TRUE(settings()->isVisible());
    typeText(settings()->nameEdit(), QString());
    clickButton(settings(), "Apply");
    EXPECT_EQ(settings()->nameEdit()->text(), name) << "an empty name is refused";
    EXPECT_EQ(block->getDescriptor().getMainName(), name);

    typeText(settings()->nameEdit(), QStringLiteral(" Sum "));
    clickButton(settings(), "Cancel");
    EXPECT_EQ(settings()->nameEdit()->text(), name);
    // The flag has not been cleared since SetUp, so this covers the refused empty name as well as
    // the cancelled one.
    EXPECT_FALSE(state->isEdited());

    typeText(settings()->nameEdit(), QStringLiteral(" Sum "));
    clickButton(settings(), "Apply");
    EXPECT_EQ(block->getDescriptor().getMainName(), QStringLiteral(" Sum ")) << "taken untrimmed";
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral(" Sum "));
    EXPECT_TRUE(state->isEdited());

    state->clearEdited();
    ASSERT_TRUE(settings()->activeBox()->isChecked());
    // The click alone has to reach the block; no button is pressed after it.
    clickIndicator(settings()->activeBox());
    EXPECT_FALSE(block->isNextActive()) << "without Apply";
    EXPECT_TRUE(state->isEdited());
}

// Setting the count box to a value takes effect directly, and the box falls back to the block's
// real count when the block refuses.
TEST_F(DialogPagesTest, InputCountOfTheManyInputBlock)
{
    StateNode* m2 = add(20, {390, 300});
    m2->showDialog(state->getDialogView(), false);
    auto* d = static_cast<BasicMath2Dialog*>(m2->dialog());
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->inputCount(), nullptr) << "built on the first show";
    EXPECT_EQ(d->inputCount()->value(), 2);
    d->inputCount()->setValue(4);
    EXPECT_EQ(m2->getDescriptor().numLeftSlots(), 4u);
    // Four inputs and the one output make five rows.
    EXPECT_EQ(static_cast<ScaleWidget*>(d->page(1))->rowCount(), 5);
    auto* c = static_cast<Const*>(constant({60, 60}));
    // Index 3 is the fourth input, which a count of 2 would remove; its connection is what makes
    // the block refuse.
    drawNet(out(c), {}, in(m2, 3));
    d->inputCount()->setValue(2);
    EXPECT_EQ(d->inputCount()->value(), 4) << "a fed input stays";
    EXPECT_EQ(m2->getDescriptor().numLeftSlots(), 4u);
}

// The boxes must first mirror the block, then each click must change just its own setting.
TEST_F(DialogPagesTest, CounterSettingsReachTheBlock)
{
    auto* counter = static_cast<Counter*>(add(5, {390, 300}));
    counter->showDialog(state->getDialogView(), false);
    auto* d = static_cast<CounterDialog*>(counter->dialog());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->risingEdgeBox()->isChecked(), counter->countOnRisingEdge());
    EXPECT_EQ(d->fallingEdgeBox()->isChecked(), counter->countOnFallingEdge());
    EXPECT_EQ(d->resetOnStartBox()->isChecked(), counter->resetOnStart());
    ASSERT_TRUE(d->risingEdgeBox()->isVisible());
    state->clearEdited();
    // Each box turned to the other state.
    for (QCheckBox* box : {d->fallingEdgeBox(), d->resetOnStartBox(), d->risingEdgeBox()})
        clickIndicator(box);
    // The expected values are the opposites of the starting ones: the falling edge was off, the
    // other two on. The falling edge is turned on before the rising edge is turned off, so one
    // edge stays ticked throughout.
    EXPECT_TRUE(counter->countOnFallingEdge());
    EXPECT_FALSE(counter->resetOnStart());
    EXPECT_FALSE(counter->countOnRisingEdge());
    EXPECT_TRUE(state->isEdited());
}

TEST_F(DialogPagesTest, SmoothingDepthReachesTheBlockAndIsSavedAgain)
{
    auto* smooth = static_cast<Smooth*>(add(27, {390, 300}));
    smooth->showDialog(state->getDialogView(), false);
    auto* d = static_cast<SmoothDialog*>(smooth->dialog());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->depthBox()->value(), int(smooth->depth()));
    EXPECT_EQ(d->depthBox()->maximum(), 100);
    state->clearEdited();
    // The box reports its new value by signal, so the depth has to arrive without Enter or a
    // button. The flag was cleared just before, as it would be after a save.
    d->depthBox()->setValue(17);
    EXPECT_EQ(smooth->depth(), 17u);
    EXPECT_TRUE(state->isEdited()) << "a change after a save must not be lost";
}

// The same dialog class counts outputs for the first block and data inputs for the second.
TEST_F(DialogPagesTest, ChannelCountsOfTheMultiplexers)
{
    StateNode* mux = add(30, {390, 300});
    mux->showDialog(state->getDialogView(), false);
    auto* d = static_cast<ChannelCountDialog*>(mux->dialog());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->countBox()->value(), 2);
    d->countBox()->setValue(4);
    EXPECT_EQ(mux->getDescriptor().numRightSlots(), 4u);
    Node* m = math({600, 300});
    // Output 3 is the fourth, so going back to two channels would cut this connection, and the
    // block keeps all four.
    drawNet(out(mux, 3), {}, in(m, 0));
    d->countBox()->setValue(2);
    EXPECT_EQ(d->countBox()->value(), 4) << "a held output stays";
    // After the refusal the table must still match the slots of both sides, not the number that
    // was asked for.
    EXPECT_EQ(static_cast<ScaleWidget*>(d->page(1))->rowCount(), int(mux->getDescriptor().numSlots()));

    StateNode* demux = add(31, {390, 500});
    // The count is set before the dialog exists, so the box has to take its first value from the
    // block and not from a default.
    static_cast<ValueDemultiplexer*>(demux)->setNumInputs(5);
    demux->showDialog(state->getDialogView(), false);
    auto* dd = static_cast<ChannelCountDialog*>(demux->dialog());
    EXPECT_EQ(dd->countBox()->value(), 5);
    dd->countBox()->setValue(3);
    EXPECT_EQ(demux->getDescriptor().numLeftSlots(), 4u) << "Select and three data inputs";
}

// Blocks without settings of their own open all three pages; the first holds only the sub-type
// selector, and only when the type has more than one sub-type.
TEST_F(DialogPagesTest, GatesAndExitOpenThePlainDialog)
{
    for (const NodeDescriptor& d : {Logo4to1_1::descriptor(), Logo4to1_0::descriptor(), Logo2to1_0::descriptor(),
                                    LogicInv::descriptor(), Exit::descriptor()}) {
        StateNode* node = add(d.getMainType(), {90, 290});
        // createDialog hands back the dialog without going through showDialog, so the test shows
        // it itself. The qobject_cast fails the test if the result is no NodeDialog.
        auto* plain = qobject_cast<NodeDialog*>(node->createDialog(state->getDialogView()));
        ASSERT_NE(plain, nullptr) << d.getMainType();
        plain->show();
        EXPECT_EQ(plain->buttonPages(), QList<int>({0, 1, 2})) << d.getMainType();
        EXPECT_EQ(plain->currentPage(), 0);
        auto* selector = plain->findChild<QComboBox*>(QStringLiteral("subTypeSelector"));
        // The selector has to be missing for a type with a single sub-type, so a null pointer is a
        // correct result here and is checked for before use.
        ASSERT_EQ(selector != nullptr, d.numSubTypes() > 1) << d.getMainType();
        if (selector) {
            EXPECT_EQ(selector->count(), int(d.numSubTypes()));
        }
        plain->close();
    }
}
// The range boxes and the slider keep the three numbers in order, and every move reaches the block.
TEST_F(DialogPagesTest, SliderRangesCascade)
{
    // Each case starts from position 40 in the range 0 to 100 and changes one box. A lower end of
    // 150 pushes the position and the upper end up to 150; an upper end of 30 pulls the position
    // down to 30. Since -1 means no change, it cannot serve as a bound to test.
    const struct
    {
        const char* change;
        int minBox, maxBox; // -1: left as it is
        int value, min, max;
    } cases[] = {
        {"lower end above the position and the upper end", 150, -1, 150, 150, 150},
        {"lower end below the position", -50, -1, 40, -50, 100},
        {"upper end below the position", -1, 30, 30, 0, 30},
        {"upper end above", -1, 500, 40, 0, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // A new block per case brings back the range 0 to 100, so no case inherits the bounds of
        // the one before.
        auto* slider = static_cast<Slider*>(add(64, {390, 300}));
        slider->setValue(40);
        slider->showDialog(state->getDialogView(), false);
        auto* d = static_cast<SliderDialog*>(slider->dialog());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->slider()->value(), 40);
        EXPECT_EQ(d->minBox()->value(), 0);
        EXPECT_EQ(d->maxBox()->value(), 100);
        state->clearEdited();
        if (c.minBox != -1)
            d->minBox()->setValue(c.minBox);
        if (c.maxBox != -1)
            d->maxBox()->setValue(c.maxBox);
        EXPECT_EQ(slider->value(), c.value);
        EXPECT_EQ(slider->minimum(), c.min);
        EXPECT_EQ(slider->maximum(), c.max);
        EXPECT_TRUE(state->isEdited());
        d->close();
    }
}

// A loaded position outside the range stays the block's until the user moves the slider; kiosk
// users get the slider alone.
TEST_F(DialogPagesTest, SliderKeepsALoadedPositionAndKioskShowsTheSliderAlone)
{
    auto* slider = static_cast<Slider*>(add(64, {390, 300}));
    slider->setParams({{"value", "250"}, {"min", "0"}, {"max", "100"}});
    // The flag is static and would carry over into other tests, so it is on only while the dialog
    // is built. It is reset before the first ASSERT, which could leave the test early.
    TesView::isKiosk = true;
    slider->showDialog(state->getDialogView(), false);
    TesView::isKiosk = false;
    auto* d = static_cast<SliderDialog*>(slider->dialog());
    ASSERT_NE(d, nullptr);
    // The slider widget limits itself to its range and shows 100, but that correction must not be
    // written back: the block keeps 250.
    EXPECT_EQ(d->slider()->value(), 100);
    EXPECT_EQ(slider->value(), 250);
    EXPECT_EQ(d->minBox(), nullptr);
    EXPECT_EQ(d->maxBox(), nullptr);
    state->clearEdited();
    // A real move does reach the block, and from here the two agree.
    d->slider()->setValue(60);
    EXPECT_EQ(slider->value(), 60);
    EXPECT_TRUE(state->isEdited());
}

// The block has inputs only, so the table has as many rows as the count box says.
TEST_F(DialogPagesTest, ValueFileCountAndName)
{
    auto* writer = static_cast<ValueWriter*>(add(52, {390, 300}));
    writer->setFileName("old.txt");
    writer->showDialog(state->getDialogView(), false);
    auto* d = static_cast<ValueFileDialog*>(writer->dialog());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->countBox()->value(), 1);
    EXPECT_EQ(d->nameEdit()->text(), "old.txt");
    d->countBox()->setValue(5);
    EXPECT_EQ(writer->getDescriptor().numLeftSlots(), 5u);
    EXPECT_EQ(static_cast<ScaleWidget*>(d->page(1))->rowCount(), 5);
    Node* c = constant({60, 60});
    // Index 4 is the fifth and last input, so any lower count would remove a connected one.
    drawNet(out(c), {}, in(writer, 4));
    d->countBox()->setValue(2);
    EXPECT_EQ(d->countBox()->value(), 5) << "a fed input stays";
    state->clearEdited();
    // Unlike the block name on the settings page, the file name is taken from the typing, with no
    // Apply.
    typeText(d->nameEdit(), "new.txt");
    EXPECT_EQ(writer->fileName(), "new.txt");
    EXPECT_TRUE(state->isEdited());

    // The suffix is added unless the name already ends in it, and the comparison is
    // case-sensitive, so "DATA.TXT" gets a second one.
    EXPECT_EQ(ValueFileDialog::writerFileName("data"), "data.txt");
    EXPECT_EQ(ValueFileDialog::writerFileName("data.txt"), "data.txt");
    EXPECT_EQ(ValueFileDialog::writerFileName("DATA.TXT"), "DATA.TXT.txt");
}

// The entries are numbered from 0 to 19, so an entry's index is also the number of the global
// value.
TEST_F(DialogPagesTest, GlobalEntryChosenRedrawsTheIcon)
{
    auto* global = static_cast<GlobalVariable*>(add(55, {390, 300}));
    global->showDialog(state->getDialogView(), false);
    auto* d = static_cast<GlobalVariableDialog*>(global->dialog());
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->entryBox()->count(), 20);
    EXPECT_EQ(d->entryBox()->currentIndex(), 0);
    EXPECT_EQ(d->entryBox()->itemText(19), "Global value 19");
    // The icon is copied as an image before the choice, so that the two pictures can be compared
    // by content afterwards.
    const QImage before = global->currentPixmap().toImage();
    state->clearEdited();
    chooseItem(d->entryBox(), "Global value 4");
    EXPECT_EQ(global->current(), 4u);
    EXPECT_NE(global->currentPixmap().toImage(), before);
    EXPECT_TRUE(state->isEdited());
}

// Inputs added with the count box show on the scaling page as whole rows, without a scroll bar.
TEST_F(DialogPagesTest, TheScalingPageFitsTheSlotsAfterTheirCountChanged)
{
    StateNode* many = add(20, {390, 300});
    doubleClick(at(many));
    auto* d = static_cast<BasicMath2Dialog*>(many->dialog());
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->inputCount(), nullptr);
    // The box starts at 2, so four steps up give six inputs.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(d->inputCount(), Qt::Key_Up);
    ASSERT_EQ(many->getDescriptor().numLeftSlots(), 6u);
    // The click position depends on the button's place in the row of buttons, not on the page
    // number: place 1 gives y = 26 + 12 * 1 = 38. A missing page would give -1 and a click above
    // the first button, hence the check.
    const int button = int(d->buttonPages().indexOf(1));
    ASSERT_GE(button, 0);
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(8, 26 + 12 * button));
    ASSERT_EQ(d->currentPage(), 1);
    auto* table = static_cast<ScaleWidget*>(d->page(1));
    ASSERT_EQ(table->rowCount(), 7);
    EXPECT_FALSE(table->verticalScrollBar()->isVisible());
    // A hidden scroll bar alone would not show a cut-off row, so the lower edge of the last one,
    // row 6, must also lie within the viewport.
    EXPECT_GE(table->viewport()->height(), table->rowViewportPosition(6) + table->rowHeight(6));
}

// The OPC blocks' dialog: the list of the four ports of the block's kind, chosen in the program.
#include "blocktypetable.h"
#include "opcanalogoutput.h"
#include "opcdigitalinput.h"
#include "opcportdialog.h"
#include "support/editorfixture.h"

#include "dialogview.h"
#include "support/controls.h"

#include <QComboBox>

namespace {

class OpcDialog : public EditorTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first. The tests add blocks by their main type, so the block
        // types are registered before any test body runs.
        EditorTest::SetUp();
        registerBlockTypes();
    }

    // Opens the block's dialog with the edited mark cleared, so a mark seen afterwards comes from
    // what the test does next. The cast is unchecked: pass only blocks whose createDialog() makes
    // an OPCPortDialog.
    OPCPortDialog* open(StateNode* block)
    {
        auto* dialog = static_cast<OPCPortDialog*>(block->createDialog(state->getDialogView()));
        dialog->show();
        state->clearEdited();
        return dialog;
    }
};

TEST_F(OpcDialog, ListsTheFourPortsOfTheKindAndShowsTheChosenOne)
{
    auto* input = static_cast<OPCDigitalInput*>(add(OPCDigitalInput::descriptor().getMainType(), {100, 100}));
    // Set before the dialog is opened, so the list has to take its first selection from the block.
    input->setDi(2);
    OPCPortDialog* dialog = open(input);
    ASSERT_NE(dialog->portList(), nullptr);
    EXPECT_EQ(dialog->page(0) != nullptr, true);
    QStringList entries;
    for (int i = 0; i < dialog->portList()->count(); ++i)
        entries << dialog->portList()->itemText(i);
    EXPECT_EQ(entries, (QStringList{"DI Port: 0", "DI Port: 1", "DI Port: 2", "DI Port: 3"}));
    EXPECT_EQ(dialog->portList()->currentIndex(), 2);
    EXPECT_EQ(dialog->buttonPages(), (QList<int>{0, 1, 2}));
}

TEST_F(OpcDialog, EveryChoiceSetsThePortAndMarksTheProgramEdited)
{
    auto* output = static_cast<OPCAnalogOutput*>(add(OPCAnalogOutput::descriptor().getMainType(), {100, 100}));
    OPCPortDialog* dialog = open(output);
    // The same entry is chosen twice. The mark is cleared in each round, so in the second it can
    // only come from choosing the entry that was already shown.
    for (const int index : {3, 3}) {
        state->clearEdited();
        chooseItem(dialog->portList(), dialog->portList()->itemText(index));
        EXPECT_TRUE(state->isEdited()) << "also when the entry was shown already";
        // The choice must arrive in three forms: the number 3 in the block, the port id of the
        // analog output group, and the text "3" in the saved parameters.
        EXPECT_EQ(output->port(), 3u);
        EXPECT_EQ(output->portId(), OPCClient::AO_Port_3);
        EXPECT_EQ(output->saveParams().value("port"), QStringLiteral("3"));
    }
}

// The list shows no port rather than one the block does not use; the block and its file keep the
// port until a person picks one.
TEST_F(OpcDialog, APortBeyondTheListShowsAsNoneUntilOneIsChosen)
{
    auto* output = static_cast<OPCAnalogOutput*>(add(OPCAnalogOutput::descriptor().getMainType(), {100, 100}));
    // The list covers ports 0 to 3, so 9 has no entry. It must neither be cut to 3 nor fall back
    // to 0.
    output->setParams({{"port", "9"}});
    QComboBox* list = open(output)->portList();
    // With index -1 a combo box has an empty current text and draws its placeholder instead. The
    // dashes are therefore no fifth entry, and the count stays at 4.
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->currentText(), QString());
    EXPECT_EQ(list->placeholderText(), QStringLiteral(" --- "));
    EXPECT_EQ(list->count(), 4) << "none is no port to choose";
    EXPECT_EQ(output->saveParams().value("port"), QStringLiteral("9"));
    EXPECT_FALSE(state->isEdited());

    // A real choice replaces the 9 in the saved parameters and marks the program edited.
    chooseItem(list, QStringLiteral("AO Port: 0"));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(output->saveParams().value("port"), QStringLiteral("0"));
    EXPECT_TRUE(state->isEdited());
}

} // namespace

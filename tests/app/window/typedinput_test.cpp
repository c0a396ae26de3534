// A number or a name typed into a field and not confirmed with Return is what the commands that
// save, close or run a program take, however the person gives them: a key, a menu entry, a tool
// bar button. The box shows the typed value; the file and the running program hold it too.
#include "support/controls.h"
#include "support/refusedfiles.h"
#include "support/waitfor.h"
#include "support/windowfixture.h"

#include "constview.h"
#include "nodedialog.h"
#include "nodes/slots/valueslot.h"
#include "saveitemsdialog.h"
#include "segextractor.h"

#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>

namespace {

// A field of a shipped example and what is typed into it.
struct Field
{
    const char* example;
    QList<std::pair<QByteArray, QByteArray>> changes;
    // Types the text into the shown program's field and leaves it there, not confirmed.
    std::function<bool(State*, const QString&)> typeInto;
    QString typed;
    // Captures the field's value in the saved file.
    QString kept;
    // The value the running program reads.
    std::function<std::string(State*)> running;
};

QSpinBox* areaBox(State* program)
{
    auto* block = static_cast<StateNode*>(program->findNode(7));
    auto* dialog = block ? qobject_cast<NodeDialog*>(block->dialog()) : nullptr;
    return dialog && dialog->page(0) ? dialog->page(0)->findChild<QSpinBox*>() : nullptr;
}

// The segment extractor's minimum area, in its dialog that came open with the file.
Field minimumArea()
{
    return {"reddisc.tsn",
            {{"<param name=\"minSegmentArea\">200</param>", "<param name=\"minSegmentArea\">350</param>"},
             {"<position x=\"276\" y=\"60\"/>\n",
              "<position x=\"276\" y=\"60\"/>\n      <dialog x=\"20\" y=\"20\" width=\"360\" height=\"320\"/>\n"}},
            [](State* program, const QString& text) {
                QSpinBox* box = areaBox(program);
                return box && TestWait::windowExposed(box) && typeNumberUnconfirmed(box, text);
            },
            "500",
            "<param name=\"minSegmentArea\">([^<]*)</param>",
            [](State* program) {
                return std::to_string(static_cast<SegExtractor*>(program->findNode(7))->minSegmentArea());
            }};
}

// A cell of constant a's row in the constants table.
std::function<bool(State*, const QString&)> constantCell(int column)
{
    return [column](State* program, const QString& text) {
        auto* table = dynamic_cast<QTableWidget*>(program->constView());
        const QList<QTableWidgetItem*> rows =
            table ? table->findItems("a", Qt::MatchExactly) : QList<QTableWidgetItem*>();
        return !rows.isEmpty() && typeIntoCellUnconfirmed(table, rows.first()->row(), column, text);
    };
}

std::string constantOutput(State* program)
{
    Slot* out = program->findNode(1)->getSlot(SlotPosition_t::RIGHT, 0);
    return QString::number(static_cast<ValueSlot*>(out)->getFloat()).toStdString();
}

Field constantValue()
{
    return {"maths.tsn",
            {},
            constantCell(1),
            "42",
            "<name>a</name>\\s*<param name=\"row\">\\d+</param>\\s*<param name=\"value\">([^<]*)</param>",
            constantOutput};
}

// The name cell's editor is a line edit: a text, not a number box.
Field constantName()
{
    return {"maths.tsn", {}, constantCell(0), "speed", "<node id=\"1\"[^>]*>\\s*<name>([^<]*)</name>", nullptr};
}

class TypedInputTest : public EditingWindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        EditingWindowFixture::SetUp();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // A fresh copy of the field's program, open in the shown window, with the text typed into the
    // field and not confirmed.
    State* openAndType(const Field& field)
    {
        const QByteArray bytes = changedExample(field.example, field.changes);
        QFile copy(path("program.tsn"));
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
            return nullptr;
        copy.close();
        // Shown again after a quit, and active again after a menu: the test platform gives no
        // window back the activation that a menu took.
        showWindow(QSize(1200, 950));
        if (window->load(copy.fileName()) != 0)
            return nullptr;
        auto* program = static_cast<State*>(window->currentSheet());
        QCoreApplication::sendPostedEvents();
        if (!field.typeInto(program, field.typed))
            return nullptr;
        return program;
    }

    std::string saved(const Field& field, const QString& name = "program.tsn") const
    {
        QFile file(path(name));
        const QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        const QRegularExpressionMatch m = QRegularExpression(field.kept).match(text);
        return m.hasMatch() ? m.captured(1).toStdString() : "(not in the file)";
    }

    // The key pressed where the person's focus is: in the field typed into.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, key, modifiers);
        else
            ADD_FAILURE() << "nothing has the focus";
    }

    void clickToolButton(const QString& tip)
    {
        for (QToolButton* button : window->toolbar()->findChildren<QToolButton*>()) {
            if (button->toolTip() == tip) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE() << "no tool bar button " << tip.toStdString();
    }

    // The save question answered with Yes, as the action brings it; whether it came.
    bool answerYes(const std::function<void()>& action)
    {
        PendingAnswer answer = answerNextModal<SaveItemsDialog>([](QWidget* d) { clickButton(d, "Yes"); });
        action();
        const bool came = answer.answered();
        answer.withdraw();
        return came;
    }

    std::string start(const Field& field)
    {
        QTest::mouseClick(window->toolbar()->startButton(), Qt::LeftButton);
        auto* program = static_cast<State*>(window->currentSheet());
        EXPECT_TRUE(program->running());
        return field.running(program);
    }

    QTemporaryDir dir;
};

TEST_F(TypedInputTest, EveryCommandTakesWhatStandsUnconfirmedInTheField)
{
    struct Command
    {
        const char* what;
        Field field;
        // Gives the command as the person does; what it took: the value in the saved file, or in
        // the running program.
        std::function<std::string(const Field&)> give;
    };
    const auto asked = [](bool came) { EXPECT_TRUE(came) << "the program is asked about before it goes"; };
    const Command commands[] = {
        {"Save: Ctrl+S", minimumArea(),
         [this](const Field& f) {
             press(Qt::Key_S, Qt::ControlModifier);
             return saved(f);
         }},
        {"Save: the tool bar's button", minimumArea(),
         [this](const Field& f) {
             clickToolButton("Save file");
             return saved(f);
         }},
        {"Save As: Shift+Ctrl+S", minimumArea(),
         [this](const Field& f) {
             answerNextModal<QFileDialog>([this](QWidget* d) { chooseFile(d, path("copy.tsn")); });
             press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
             return saved(f, "copy.tsn");
         }},
        {"Save All: the File menu", constantValue(),
         [&, this](const Field& f) {
             asked(answerYes([this] { chooseEntry({"File"}, "Save All"); }));
             return saved(f);
         }},
        {"Close: the File menu, a name typed", constantName(),
         [&, this](const Field& f) {
             asked(answerYes([this] { chooseEntry({"File"}, "Close"); }));
             return saved(f);
         }},
        {"Close All: the Window menu", constantValue(),
         [&, this](const Field& f) {
             asked(answerYes([this] { chooseEntry({"Window"}, "Close All Documents"); }));
             return saved(f);
         }},
        {"Quit: Ctrl+Q", minimumArea(),
         [&, this](const Field& f) {
             asked(answerYes([] { press(Qt::Key_Q, Qt::ControlModifier); }));
             return saved(f);
         }},
        {"Start: the tool bar's button", minimumArea(), [this](const Field& f) { return start(f); }},
        {"Start: the tool bar's button, a constant typed", constantValue(),
         [this](const Field& f) { return start(f); }},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.what);
        State* program = openAndType(command.field);
        ASSERT_NE(program, nullptr) << "the program opened and took the typing";
        EXPECT_EQ(command.give(command.field), command.field.typed.toStdString());
        State::stopAll();
        if (window->stateManager()->hasStateBase(program)) {
            program->clearEdited();
            ASSERT_TRUE(window->removeState(program));
        }
        QFile::remove(path("copy.tsn"));
    }
}

// Typing goes on where it was after a save: the number box keeps the focus, and a table cell,
// whose editor closes once it has handed its text over, leaves it on its table, as after Return.
// Keys that the window binds (Delete, the arrows) must not reach the blocks.
TEST_F(TypedInputTest, TheFocusStaysWhereThePersonTypes)
{
    struct Case
    {
        const char* what;
        Field field;
        std::function<QWidget*(State*)> focusAfter;
    };
    const Case cases[] = {
        {"number box", minimumArea(), [](State* p) -> QWidget* { return areaBox(p); }},
        {"table cell", constantValue(), [](State* p) { return dynamic_cast<QTableWidget*>(p->constView()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        State* program = openAndType(c.field);
        ASSERT_NE(program, nullptr) << "the program opened and took the typing";
        press(Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(saved(c.field), c.field.typed.toStdString());
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, c.focusAfter(program)) << (focus ? focus->metaObject()->className() : "no focus");
        program->clearEdited();
        ASSERT_TRUE(window->removeState(program));
    }
}

} // namespace

/*
 * Runs the save, collision and properties dialogs and checks the codes they return, the choices
 * they hold and how they answer the keyboard. Since exec() blocks until its dialog closes, a test
 * that runs one first registers the answer with answerNextModal and only then calls exec(). The
 * answer works on the open dialog from inside that call, so what it sees goes into locals captured
 * by reference, which are compared once exec() has returned. The dialogs live on the stack, so
 * their contents can still be read then.
 */
#include "propertiesdialog.h"
#include "resolvecollisionsdialog.h"
#include "saveitemsdialog.h"
#include "support/keyboardwalk.h"
#include "support/windowfixture.h"

#include <QTableWidget>
#include <QTextEdit>

TEST_F(WindowFixture, SaveItemsDialogCodesAndItems)
{
    State* a = newProgram();
    State* b = newProgram();
    struct Case
    {
        // Null stands for pressing Escape, which must give the same code as Cancel.
        const char* button;
        int code;
    };
    const Case cases[] = {{"Yes", SaveItemsDialog::Yes},
                          {"No", SaveItemsDialog::No},
                          {"Cancel", SaveItemsDialog::Cancel},
                          {nullptr, SaveItemsDialog::Cancel}};
    for (const Case& c : cases) {
        SaveItemsDialog dialog(window.get(), {a, b}, true);
        answerNextModal<SaveItemsDialog>([&c](QWidget* d) {
            if (c.button)
                clickButton(d, c.button);
            else
                pressKey(d, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.exec(), c.code) << (c.button ? c.button : "Escape");
    }
    // Never executed: the ticks can be read and changed without showing the dialog. Both programs
    // start ticked, so the count is 2, and clearing row 0 leaves 1.
    SaveItemsDialog dialog(window.get(), {a, b}, false);
    EXPECT_EQ(dialog.itemsToSave().size(), 2);
    auto* table = dialog.findChild<QTableWidget*>();
    table->item(0, 0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog.itemsToSave().size(), 1);
    dialog.setReadonly(true);
    EXPECT_FALSE(table->item(1, 0)->flags() & Qt::ItemIsUserCheckable);
    bool noButton = false;
    // findChildren returns hidden buttons too, so merely hiding No would not pass.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        noButton = noButton || button->text() == "No";
    EXPECT_FALSE(noButton);
}

TEST_F(WindowFixture, ResolveCollisionsCodes)
{
    State* a = newProgram();
    const std::pair<const char*, int> cases[] = {{"Yes", ResolveCollisionsDialog::Yes},
                                                 {"No", ResolveCollisionsDialog::No},
                                                 {"Cancel", ResolveCollisionsDialog::Cancel},
                                                 {nullptr, ResolveCollisionsDialog::Cancel}};
    for (auto [button, code] : cases) {
        ResolveCollisionsDialog dialog(window.get(), {a});
        EXPECT_EQ(dialog.rowCount(), 1);
        // Before C++20 a lambda cannot capture a structured binding by name, so the pointer is
        // copied into a capture of its own.
        answerNextModal<ResolveCollisionsDialog>([button = button](QWidget* d) {
            if (button)
                clickButton(d, button);
            else
                pressKey(d, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.exec(), code);
    }
}

TEST_F(WindowFixture, PropertiesDialogSizeAndText)
{
    // Odd sizes tell a half rounded down, 400 by 300, from one rounded up, 401 by 301.
    window->resize(801, 601);
    PropertiesDialog dialog("name", "text");
    EXPECT_EQ(dialog.size(), QSize(400, 300));
    EXPECT_EQ(dialog.text(), "text");
}

namespace {

// What the focus is on, as a person names it: a button by its text, the list as "list", a text
// field as "text".
QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (qobject_cast<QTableWidget*>(w))
        return QStringLiteral("list");
    if (qobject_cast<QTextEdit*>(w))
        return QStringLiteral("text");
    // Without a focus widget the casts above all give null and the answer is "nothing"; a class
    // name shows in a failed comparison where the focus strayed.
    return w ? QString::fromLatin1(w->metaObject()->className()) : QStringLiteral("nothing");
}

} // namespace

// From the moment the question opens, Tab alone leads from the list to Yes, No and Cancel and round
// again, Shift+Tab back; Space or Return presses the button that has the focus.
TEST_F(WindowFixture, SaveQuestionAnsweredWithTabAlone)
{
    State* a = newProgram();
    State* b = newProgram();
    struct Case
    {
        const char* button;
        bool forward;
        Qt::Key press;
        int code;
        const char* path;
    };
    // The paths fit a round entered from Cancel: forward come list, Yes, No and Cancel, backward
    // No and then Yes.
    const Case cases[] = {
        {"Yes", true, Qt::Key_Space, QuestionDialog::Yes, "list>Yes"},
        {"No", true, Qt::Key_Return, QuestionDialog::No, "list>Yes>No"},
        {"Cancel", true, Qt::Key_Space, QuestionDialog::Cancel, "list>Yes>No>Cancel"},
        {"Yes", false, Qt::Key_Return, QuestionDialog::Yes, "No>Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        SaveItemsDialog dialog(window.get(), {a, b}, true);
        QStringList path;
        answerNextModal<SaveItemsDialog>([&c, &path](QWidget* d) {
            if (!activateDialog(d))
                return;
            const bool reached = tabTo(
                [&c, &path](QWidget*) {
                    // The check for arrival also keeps the log: the name is added first, so the
                    // button reached is the last one in the path.
                    path << focusName();
                    return path.last() == QLatin1String(c.button);
                },
                c.forward, 6);
            // Escape ends exec() when the button was not reached, so the test fails instead of
            // hanging. In the Cancel case the code would be the same, and only the path tells the
            // two apart.
            pressKey(d, reached ? c.press : Qt::Key_Escape);
        });
        const int code = dialog.exec();
        EXPECT_EQ(path.join(QLatin1Char('>')).toStdString(), c.path);
        EXPECT_EQ(code, c.code);
    }
}

// In the list the arrow keys move between the programs and Space ticks or clears one.
TEST_F(WindowFixture, SaveQuestionListTakesTheArrowsAndSpace)
{
    State* a = newProgram();
    State* b = newProgram();
    SaveItemsDialog dialog(window.get(), {a, b}, true);
    answerNextModal<SaveItemsDialog>([](QWidget* d) {
        if (!activateDialog(d))
            return;
        pressOnFocus(Qt::Key_Tab);
        EXPECT_EQ(focusName(), "list");
        // Down goes from a's row to b's, and Space there clears b.
        pressOnFocus(Qt::Key_Down);
        pressOnFocus(Qt::Key_Space);
        const bool reached = tabTo([](QWidget*) { return focusName() == "Yes"; }, true, 3);
        pressKey(d, reached ? Qt::Key_Space : Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.exec(), QuestionDialog::Yes);
    // This also proves that Down moved: had it not, Space would have cleared a and left b.
    EXPECT_EQ(dialog.itemsToSave(), QList<StateBase*>{a});
}

// Tab in the description moves on to the buttons and types no tab character; Shift+Tab comes back.
TEST_F(WindowFixture, PropertiesDescriptionPassesTabOn)
{
    PropertiesDialog dialog("name", "first line");
    QStringList path;
    answerNextModal<PropertiesDialog>([&path](QWidget* d) {
        auto* description = d->findChild<QTextEdit*>();
        if (!activateDialog(d) || !description)
            return;
        // The click puts the focus in the text, where a Tab could be typed; a scroll area takes
        // its mouse events on the viewport.
        QTest::mouseClick(description->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab}) {
            // Qt reports Shift+Tab as Key_Backtab with the Shift modifier held.
            pressOnFocus(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            path << focusName();
        }
        pressKey(d, focusName() == "Ok" ? Qt::Key_Return : Qt::Key_Escape);
    });
    // 1 is QDialog::Accepted, so the last Tab must have ended on Ok.
    EXPECT_EQ(dialog.exec(), 1);
    EXPECT_EQ(path.join(QLatin1Char('>')).toStdString(), "Ok>text>Ok");
    EXPECT_EQ(dialog.text().toStdString(), "first line");
}

// Tab goes round the description, Ok and Cancel, and each shows that it has the focus: the
// description by more than its caret.
TEST_F(WindowFixture, PropertiesEveryStopShowsTheFocus)
{
    PropertiesDialog dialog("name", "first line\nsecond line");
    TabRound round;
    QList<QWidget*> stops;
    answerNextModal<PropertiesDialog>([&round, &stops](QWidget* d) {
        if (!activateDialog(d))
            return;
        stops = {d->findChild<QTextEdit*>()};
        for (QAbstractButton* button : d->findChildren<QAbstractButton*>())
            stops << button;
        round = tabRound(true);
        pressKey(d, Qt::Key_Escape);
    });
    dialog.exec();
    // Description, Ok and Cancel. An answer that returned early leaves the list empty, and the
    // loop below would then pass without checking anything.
    ASSERT_EQ(stops.size(), 3);
    for (QWidget* stop : std::as_const(stops))
        EXPECT_TRUE(round.stops.contains(stop)) << widgetName(stop) << " was not on the way:" << round.path;
}

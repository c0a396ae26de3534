/*
 * Drives the options dialog as a person would, choosing pages in its tree, walking through it with
 * the keyboard and closing it with Ok or Cancel, and checks what is written back. A dialog built
 * without a sheet edits the defaults in TesView::options; one built for a program edits that
 * program and, where ticked, the defaults as well. Tests find a page's controls by object name
 * through field() and close the dialog through press(). TesView holds values and pointers shared
 * by the whole process, so the fixture restores them after each test.
 */
#include "comcenter.h"
#include "filehistory.h"
#include "options.h"
#include "optionscontent.h"
#include "optionscontentcaption.h"
#include "optionsdialog.h"
#include "sheet/statechart.h"
#include "support/controls.h"
#include "support/keyboardwalk.h"
#include "support/windowfixture.h"

#include <QCheckBox>
#include <QDir>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// A contributed page that counts how often it is applied.
class CountingPage : public QWidget, public OptionsDialog
{
public:
    explicit CountingPage(QWidget* parent) : QWidget(parent) { setWindowTitle("Counted"); }
    void apply() override { ++applied; }
    QWidget* widget() override { return this; }
    // Static because the dialog builds the page itself and the count has to outlive it. A test
    // sets it to 0 before it counts.
    static inline int applied = 0;
};

class OptionsTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        savedOptions = TesView::options;
    }
    void TearDown() override
    {
        // comCenter and fileHistory may point to locals of the test body, which are gone by now.
        // They are cleared before the window is torn down, so that nothing there can follow them.
        TesView::options = savedOptions;
        TesView::comCenter = nullptr;
        TesView::fileHistory = nullptr;
        Options::setOpcClientPage(nullptr);
        WindowFixture::TearDown();
    }
    // Finds a control by type and object name. The result is null when either does not match, and
    // the page itself has to exist.
    template <typename T>
    static T* field(Options& dialog, const QString& page, const char* name)
    {
        return dialog.page(page)->widget()->findChild<T*>(name);
    }
    // The dialog shown and its button clicked, as a person closes it.
    static void press(Options& dialog, const QString& button)
    {
        // The leading :: picks the free function; inside the class the plain name would find the
        // fixture's own showWindow().
        ASSERT_TRUE(::showWindow(dialog));
        clickButton(&dialog, button);
    }
    static QSize canvasSize(StateBase* sheet) { return sheet->canvas()->sceneRect().size().toSize(); }
    // A click on the page's entry in the tree of the shown dialog.
    static void select(Options& dialog, const QString& label)
    {
        ASSERT_TRUE(::showWindow(dialog));
        clickItem(dialog.pageTree(), label);
    }

    ApplicationOptions savedOptions;
};

} // namespace

TEST_F(OptionsTest, PagesSortedHintUntilChosenAndCaptionOfThePage)
{
    Options dialog(window.get(), nullptr);
    QStringList labels;
    for (int i = 0; i < dialog.pageTree()->topLevelItemCount(); ++i)
        labels << dialog.pageTree()->topLevelItem(i)->text(0);
    // Sorted by label. "OPC Client" is missing because no builder for it is registered in this
    // test.
    EXPECT_EQ(labels, QStringList({"Joysticks", "Networking", "Security", "Stepmode", "Workspace"}));
    EXPECT_EQ(dialog.content()->content(), nullptr);
    EXPECT_EQ(dialog.content()->captionBar()->caption(), "");
    // isHidden() and not isVisible(): the dialog has not been shown yet, so every child would
    // count as invisible.
    EXPECT_FALSE(dialog.content()->hint()->isHidden());

    select(dialog, "Workspace");
    EXPECT_EQ(dialog.content()->captionBar()->caption(), "Workspace");
    EXPECT_EQ(dialog.content()->content(), dialog.page("Workspace")->widget());
    field<QSpinBox>(dialog, "Workspace", "sizexInput")->setValue(4000);
    select(dialog, "Joysticks");
    // The caption comes from the page and not from the tree, whose entry reads "Joysticks".
    EXPECT_EQ(dialog.content()->captionBar()->caption(), "Joystick");
    EXPECT_TRUE(dialog.page("Workspace")->widget()->isHidden());
    EXPECT_TRUE(dialog.content()->hint()->isHidden());
    EXPECT_EQ(field<QSpinBox>(dialog, "Workspace", "sizexInput")->value(), 4000); // kept while hidden
    // Without a selection the dialog goes back to showing no page and no caption.
    dialog.pageTree()->clearSelection();
    EXPECT_EQ(dialog.content()->content(), nullptr);
    EXPECT_EQ(dialog.content()->captionBar()->caption(), "");
    EXPECT_EQ(dialog.pageTree()->width(), 150);
    EXPECT_EQ(dialog.minimumSize(), QSize(550, 300));
}

// Before a page is chosen the tree's first entry is its current one, so the tree shows the focus
// when Tab comes to it, and Space chooses that page; the focus alone chooses none.
TEST_F(OptionsTest, TheTreeShowsTheFocusOnItsFirstEntryBeforeAPageIsChosen)
{
    Options dialog(window.get(), nullptr);
    ASSERT_TRUE(::showWindow(dialog));
    QTreeWidget* tree = dialog.pageTree();
    ASSERT_EQ(tabTo([tree](QWidget* w) { return w == tree; }, true, 5), tree);
    // A picture of the tree with the focus, to be compared with one taken after Tab has moved on.
    // If the two were equal, a keyboard user could not tell where the focus is.
    const QImage focused = looks(*tree);
    pressOnFocus(Qt::Key_Tab);
    EXPECT_TRUE(looks(*tree) != focused) << "the tree shows no sign of the focus";
    ASSERT_EQ(tabTo([tree](QWidget* w) { return w == tree; }, false, 5), tree);
    // The focus has been on the tree twice by now and still no page is chosen. Space then takes
    // the first entry, "Joysticks".
    EXPECT_EQ(dialog.content()->content(), nullptr);
    pressOnFocus(Qt::Key_Space);
    EXPECT_EQ(dialog.content()->content(), dialog.page("Joysticks")->widget());
}

// Tab leads from the tree through the shown page to the buttons, and Shift+Tab back.
TEST_F(OptionsTest, TabLeadsFromTheTreeThroughTheShownPageToTheButtons)
{
    Options dialog(window.get(), nullptr);
    select(dialog, "Stepmode");
    QWidget* page = dialog.page("Stepmode")->widget();
    auto named = [](QWidget* w) {
        auto* button = qobject_cast<QAbstractButton*>(w);
        return button ? button->text() : QString::fromLatin1(w->metaObject()->className());
    };
    // The first walk ends on the tree, where the second one starts, so the order of the two
    // directions matters only for the messages.
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab" : "Shift+Tab");
        ASSERT_EQ(QApplication::focusWidget(), dialog.pageTree()) << "the click, then the walk, ends there";
        QStringList path;
        tabTo(
            [&](QWidget* w) {
                // Each stop inside the page is noted as "page", however many controls it has;
                // removeDuplicates() then folds them into one. Stops such as page, page, Ok,
                // Cancel, QTreeWidget become "page>Ok>Cancel>QTreeWidget".
                path << (page->isAncestorOf(w) ? QStringLiteral("page") : named(w));
                return w == dialog.pageTree();
            },
            forward, 10);
        path.removeDuplicates();
        EXPECT_EQ(path.join(QLatin1Char('>')).toStdString(),
                  forward ? "page>Ok>Cancel>QTreeWidget" : "Cancel>Ok>page>QTreeWidget");
    }
}

TEST_F(OptionsTest, OkAppliesEveryPageOnceCancelNone)
{
    Options::setOpcClientPage([](QWidget* parent) { return new CountingPage(parent); });
    CountingPage::applied = 0;
    {
        // The cancelled dialog lives in its own block, so the count is checked after it is
        // destroyed and a late apply() would show up too.
        Options dialog(window.get(), nullptr);
        ASSERT_NE(dialog.page("OPC Client"), nullptr);
        press(dialog, "Cancel");
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(CountingPage::applied, 0);
    Options dialog(window.get(), nullptr);
    press(dialog, "Ok");
    EXPECT_EQ(CountingPage::applied, 1); // never shown, applied all the same
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(OptionsTest, WithoutProgramTheDefaultsAreEditedAndComeBackClamped)
{
    // Both sizes lie outside what the page accepts: 100 comes back as 200 and 30000 as 20000,
    // although the test never touches the canvas fields.
    TesView::options.canvasWidth = 100;
    TesView::options.canvasHeight = 30000;
    TesView::options.stepMode = 0;
    Options dialog(window.get(), nullptr);
    auto* useAsDefault = field<QCheckBox>(dialog, "Workspace", "useAsDefaultCb");
    // With no program there is nothing but the defaults to edit, so the box is ticked and locked.
    // Fitting needs a program's items and is off.
    EXPECT_TRUE(useAsDefault->isChecked());
    EXPECT_FALSE(useAsDefault->isEnabled());
    EXPECT_FALSE(field<QPushButton>(dialog, "Workspace", "fitPb")->isEnabled());
    EXPECT_TRUE(field<QRadioButton>(dialog, "Stepmode", "parallelRb")->isChecked());
    EXPECT_FALSE(field<QCheckBox>(dialog, "Stepmode", "useAsDefaultCb")->isEnabled());
    select(dialog, "Stepmode");
    // Step mode 0 is shown as the parallel button; choosing the sequential one has to store 1.
    clickIndicator(field<QRadioButton>(dialog, "Stepmode", "sequentiellRb"));
    press(dialog, "Ok");
    EXPECT_EQ(TesView::options.canvasWidth, 200);
    EXPECT_EQ(TesView::options.canvasHeight, 20000);
    EXPECT_EQ(TesView::options.stepMode, 1);
}

TEST_F(OptionsTest, ProgramCanvasResizedOnlyWhenChangedAndNeverBelowItsItems)
{
    State* program = newProgram();
    // The canvas is far larger than the 500 x 700 item on it. Ok without a change must neither
    // shrink it to fit nor mark the program as edited.
    program->canvas()->setSceneRect(0, 0, 2000, 2000);
    program->canvas()->addRect(0, 0, 500, 700);
    {
        Options dialog(window.get(), program);
        press(dialog, "Ok");
    }
    EXPECT_EQ(canvasSize(program), QSize(2000, 2000));
    EXPECT_FALSE(program->isEdited());

    Options dialog(window.get(), program);
    select(dialog, "Workspace");
    // 200 x 200 is smaller than the item, so the program gets its optimal size instead. The
    // defaults have no items to respect and take 200 as entered.
    field<QSpinBox>(dialog, "Workspace", "sizexInput")->setValue(200);
    field<QSpinBox>(dialog, "Workspace", "sizeyInput")->setValue(200);
    auto* useAsDefault = field<QCheckBox>(dialog, "Workspace", "useAsDefaultCb");
    ASSERT_FALSE(useAsDefault->isChecked());
    clickIndicator(useAsDefault);
    press(dialog, "Ok");
    const QSize optimal = program->optimalCanvasSize();
    EXPECT_GE(optimal.width(), 500);
    EXPECT_EQ(canvasSize(program), optimal);
    EXPECT_TRUE(program->isEdited());
    EXPECT_EQ(TesView::options.canvasWidth, 200);
    EXPECT_EQ(TesView::options.canvasHeight, 200);

    // A third dialog, only to see that the fit button fills in the optimal size. It is never
    // confirmed, so the program is not touched again.
    Options fit(window.get(), program);
    select(fit, "Workspace");
    QTest::mouseClick(field<QPushButton>(fit, "Workspace", "fitPb"), Qt::LeftButton);
    EXPECT_EQ(field<QSpinBox>(fit, "Workspace", "sizexInput")->value(), optimal.width());
    EXPECT_EQ(field<QSpinBox>(fit, "Workspace", "sizeyInput")->value(), optimal.height());
}

TEST_F(OptionsTest, StepModeOfTheProgramMarksItEditedAndFlowControlEditsOnlyTheDefault)
{
    State* program = newProgram();
    program->setStepMode(StepMode_t::STABLE);
    {
        // Confirming the mode the program already has must not count as an edit.
        Options unchanged(window.get(), program);
        press(unchanged, "Ok");
    }
    EXPECT_FALSE(program->isEdited());
    Options dialog(window.get(), program);
    EXPECT_TRUE(field<QCheckBox>(dialog, "Stepmode", "useAsDefaultCb")->isEnabled());
    select(dialog, "Stepmode");
    clickIndicator(field<QRadioButton>(dialog, "Stepmode", "sequentiellRb"));
    press(dialog, "Ok");
    EXPECT_EQ(program->getStepMode(), StepMode_t::FAST);
    EXPECT_TRUE(program->isEdited()); // the mode is saved with the program
    // The box for the default was left unticked, so the choice stays with the program.
    EXPECT_EQ(TesView::options.stepMode, savedOptions.stepMode);

    StateChart flowControl(nullptr, 90);
    // Starts from 1 so that choosing the parallel button is a real change, to 0. For a flow chart
    // the box is locked and Ok writes the default itself.
    TesView::options.stepMode = 1;
    Options chart(window.get(), &flowControl);
    EXPECT_FALSE(field<QCheckBox>(chart, "Stepmode", "useAsDefaultCb")->isEnabled());
    select(chart, "Stepmode");
    clickIndicator(field<QRadioButton>(chart, "Stepmode", "parallelRb"));
    press(chart, "Ok");
    EXPECT_EQ(TesView::options.stepMode, 0);
}

TEST_F(OptionsTest, ClearedHistoriesAndThePortStayChangedAfterCancel)
{
    ComCenter com;
    TesView::comCenter = &com;
    com.addHostname("10.0.0.7");
    // Port 0 is shown as words and not as a number.
    com.setImagePort(0);
    FileHistory history(5);
    TesView::fileHistory = &history;
    history.add(QDir::temp().filePath("a.tsn"), 0);

    Options dialog(window.get(), nullptr);
    auto* port = field<QSpinBox>(dialog, "Networking", "imagePort");
    EXPECT_TRUE(port->isEnabled());
    EXPECT_EQ(port->text(), "any free port");
    port->setValue(8123);
    EXPECT_EQ(com.imagePort(), 8123u); // at once
    select(dialog, "Security");
    const QList<QPushButton*> clear = dialog.page("Security")->widget()->findChildren<QPushButton*>();
    // One button for the host names and one for the file history. Each clears its list on the
    // click and then switches itself off, which is why Cancel below cannot bring anything back.
    ASSERT_EQ(clear.size(), 2);
    for (QPushButton* button : clear) {
        EXPECT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(button->isEnabled());
    }
    press(dialog, "Cancel");
    EXPECT_TRUE(com.hostnameList().isEmpty());
    EXPECT_TRUE(com.hostname().isEmpty());
    EXPECT_TRUE(history.isEmpty());
    EXPECT_EQ(com.imagePort(), 8123u);

    Options again(window.get(), nullptr);
    for (QPushButton* button : again.page("Security")->widget()->findChildren<QPushButton*>())
        EXPECT_FALSE(button->isEnabled()); // nothing left to clear
}

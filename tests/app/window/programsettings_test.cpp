// A program's own settings changed through the Options dialog and the Properties dialog, as a
// person changes them: each change shows as an edit and is saved with the program, and none
// reaches a program loaded in kiosk mode.
#include "options.h"
#include "optionsdialog.h"
#include "support/windowfixture.h"

#include <QFile>
#include <QGraphicsScene>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTreeWidget>

#include <functional>

namespace {

// Searches the dialog's nested widgets too and returns the first button whose text matches in
// full; null when there is none.
QPushButton* buttonOf(QWidget* dialog, const QString& text)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Each round of the test goes through load(), one change, Ctrl+S, close() and copyExample(), all
// on the one file at fileName. The kiosk flag and the options are globals, so they are put back
// here rather than left to the next test.
class ProgramSettingsTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        fileName = dir.filePath(QStringLiteral("maths.tsn"));
        ASSERT_TRUE(copyExample());
        savedOptions = TesView::options;
        WindowFixture::SetUp();
        showWindow();
    }
    // A failed assertion can end the test in the middle of a kiosk round, so the flag is dropped
    // before the window goes. The options come back last, after anything the base teardown does
    // with them.
    void TearDown() override
    {
        TesView::isKiosk = false;
        WindowFixture::TearDown();
        TesView::options = savedOptions;
    }

    // The flag stays set after loading, until close(): the dialogs opened in between run under it
    // too.
    State* load(bool kiosk)
    {
        TesView::isKiosk = kiosk;
        EXPECT_EQ(window->load(fileName), 0);
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        return static_cast<State*>(window->currentSheet());
    }
    void close(State* program)
    {
        TesView::isKiosk = false;
        // Already clear after a successful save; this matters when Ctrl+S did not save, so that
        // the program is not removed with an edit pending.
        program->clearEdited();
        ASSERT_TRUE(window->removeState(program));
    }
    // A fresh copy of the example, writable.
    bool copyExample() const
    {
        // QFile::copy does not overwrite, so the previous round's file has to go first. On the
        // first call there is none, and the result is ignored.
        QFile::remove(fileName);
        // The copy takes over the example's permissions; a read-only one could not be saved to.
        return QFile::copy(QStringLiteral(TESVIEW_EXAMPLES "/maths.tsn"), fileName)
            && QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
    }
    QByteArray saved() const
    {
        QFile file(fileName);
        // An unreadable file gives an empty array, which holds none of the expected settings.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Extras > Options, the page picked in the tree, the change made on it, then "Ok".
    void changeInOptions(const QString& page, const std::function<void(QWidget*)>& change)
    {
        // The answer is set up before the menu entry is chosen, because the modal dialog holds up
        // chooseEntry() until it closes.
        answerNextModal([page, change](QWidget* dialog) {
            auto* options = qobject_cast<Options*>(dialog);
            ASSERT_NE(options, nullptr);
            QTreeWidget* tree = options->pageTree();
            QTreeWidgetItem* item = tree->findItems(page, Qt::MatchExactly).value(0);
            ASSERT_NE(item, nullptr);
            // The item's rectangle is in viewport coordinates, and the viewport is what receives
            // the tree's mouse events.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
            change(options->page(page)->widget());
            QTest::mouseClick(buttonOf(dialog, QStringLiteral("Ok")), Qt::LeftButton);
        });
        chooseEntry({"Extras"}, "Options");
    }

    QTemporaryDir dir;
    QString fileName;
    ApplicationOptions savedOptions;
};

// What a person does to a field: click it, select what it holds and type.
void typeInto(QWidget* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    // Leaving the field ends the edit, so the typed number is taken over before "Ok" is clicked.
    QTest::keyClick(field, Qt::Key_Tab);
}

} // namespace

TEST_F(ProgramSettingsTest, ChangesShowAsEditsAndNeverReachAKioskProgram)
{
    // maths.tsn: 1000 x 700, step mode Fast (1), a one-line description.
    const struct
    {
        const char* setting;
        std::function<void()> change;
        std::function<QString(State*)> value;
        QByteArray savedAs;
    } settings[] = {
        {"workspace size",
         [this] {
             changeInOptions("Workspace", [](QWidget* page) {
                 auto* width = page->findChild<QSpinBox*>("sizexInput");
                 ASSERT_NE(width, nullptr);
                 // In the kiosk round the field is disabled and ignores the clicks and keys that
                 // follow.
                 EXPECT_EQ(width->isEnabled(), !TesView::isKiosk);
                 typeInto(width, "2500");
             });
         },
         [](State* p) { return QString::number(p->canvas()->sceneRect().width()); }, "sizex=\"2500\""},
        {"step mode",
         [this] {
             changeInOptions("Stepmode", [](QWidget* page) {
                 auto* stable = page->findChild<QRadioButton*>("parallelRb");
                 ASSERT_NE(stable, nullptr);
                 EXPECT_EQ(stable->isEnabled(), !TesView::isKiosk);
                 QTest::mouseClick(stable, Qt::LeftButton);
             });
         },
         [](State* p) { return QString::number(int(p->getStepMode())); }, "mode=\"0\""},
        {"description",
         [this] {
             answerNextModal([](QWidget* dialog) {
                 auto* text = dialog->findChild<QTextEdit*>();
                 ASSERT_NE(text, nullptr);
                 QTest::mouseClick(text->viewport(), Qt::LeftButton);
                 // The click puts the cursor wherever it lands; Ctrl+End makes the typed text an
                 // addition at the end.
                 QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
                 QTest::keyClicks(text, " Changed.");
                 QTest::mouseClick(buttonOf(dialog, QStringLiteral("Ok")), Qt::LeftButton);
             });
             chooseEntry({"File"}, "Properties");
         },
         [](State* p) { return p->infoText(); }, "in the data tips. Changed.</info>"},
    };
    for (const auto& s : settings) {
        SCOPED_TRACE(s.setting);
        for (bool kiosk : {false, true}) {
            SCOPED_TRACE(kiosk ? "kiosk" : "editable");
            State* program = load(kiosk);
            ASSERT_NE(program, nullptr);
            const QString before = s.value(program);
            const QByteArray file = saved();
            s.change();
            QCoreApplication::sendPostedEvents();
            // The value must differ in the editable round and stay in the kiosk round: a width
            // going from "1000" to "2500" makes the comparison false, which equals kiosk == false.
            EXPECT_EQ(s.value(program) == before, kiosk) << s.value(program).toStdString();
            const std::string caption = kiosk ? "maths" : "maths*";
            EXPECT_EQ(shownTabs(*window), caption);
            EXPECT_EQ(shownWindowMenu(*window), "&1 " + caption);
            pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier);
            EXPECT_EQ(saved().contains(s.savedAs), !kiosk);
            if (kiosk) {
                // Ctrl+S must leave the kiosk program's file the same byte for byte, not merely
                // without the new setting.
                EXPECT_EQ(saved(), file);
            }
            EXPECT_FALSE(program->isEdited());
            close(program);
            // Without a fresh copy the kiosk round would load the width 2500 saved by the editable
            // one, and the check that the file lacks it would fail.
            ASSERT_TRUE(copyExample());
        }
    }
}

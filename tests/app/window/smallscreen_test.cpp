// The windows of the application on a school screen of 800 x 600, the size the main window opens
// at: each lies whole on the screen, frame included, and its buttons are where a click reaches
// them, whether the main window fills the screen or was dragged towards its bottom right corner.
#include "infodialog.h"
#include "opcclient.h"
#include "opcdialog.h"
#include "options.h"
#include "resolvecollisionsdialog.h"
#include "support/controls.h"
#include "support/onscreen.h"
#include "support/windowfixture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

// Set before the shared main makes the application, which then opens this screen.
const bool schoolScreen = qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TESVIEW_SCHOOL_SCREEN);

// Clicks below the handle of the scroll bar beside the widget, a page at a time, as a person
// scrolls down to it, until all of the widget shows.
::testing::AssertionResult scrollIntoView(QWidget* widget)
{
    QScrollArea* area = nullptr;
    for (QWidget* w = widget->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    if (!area)
        return ::testing::AssertionFailure() << "nothing scrolls the widget into view";
    const auto shown = [area, widget] {
        const QRect visible(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
        return visible.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    };
    QScrollBar* bar = area->verticalScrollBar();
    // The bar comes once the area's layout has settled.
    (void)TestWait::waitFor([&] { return shown() || bar->isVisible(); });
    for (int i = 0; i < 20 && !shown() && bar->isVisible(); ++i)
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - bar->height() / 8));
    if (shown())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the widget stays out of view"
                                         << (bar->isVisible() ? "" : ", no scroll bar");
}

// What a robot with many software components tells about itself: more lines than a small screen
// holds, the camera's line last.
QString longRobotMessage(const QString& camera)
{
    QStringList lines;
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("component%1:411").arg(i);
    return lines.join('\n') + QStringLiteral("\n---\n") + camera;
}

class SmallScreenTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        OPCClient::init();
        Options::setOpcClientPage([](QWidget* parent) { return new OPCDialog(parent); });
        WindowFixture::SetUp();
        available = QGuiApplication::primaryScreen()->availableGeometry();
        ASSERT_TRUE(schoolScreen);
        ASSERT_EQ(available.size(), QSize(800, 600)) << "the test platform's screen";
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        Options::setOpcClientPage(nullptr);
        OPCClient::deinit();
    }

    void showMainWindow(const QRect& place)
    {
        window->move(place.topLeft());
        showWindow(place.size());
    }

    // Runs the action, which opens a modal dialog, and checks the dialog as it shows: whole on the
    // screen, each of the named buttons too, and a click at the middle of the last one lands on
    // it, which closes the dialog.
    void expectWhole(const std::function<void()>& open, const QStringList& buttons)
    {
        PendingAnswer answer = answerNextModal([&buttons](QWidget* dialog) {
            EXPECT_TRUE(liesOnScreen(*dialog));
            for (const QString& text : buttons)
                EXPECT_TRUE(buttonOnScreen(shownButton(dialog, text))) << text.toStdString();
            if (!clickLands(shownButton(dialog, buttons.last()))) {
                ADD_FAILURE() << "the dialog's last button cannot be clicked";
                pressKey(dialog, Qt::Key_Escape);
            }
        });
        open();
        EXPECT_TRUE(answer.answered());
    }

    // The places of the main window: at the size it opens at, filling the screen or dragged so
    // that only its top left part shows, where a dialog centred on it would stand beyond the
    // screen's edges; and stretched far beyond the screen, where a dialog sized after it would be
    // larger than the screen.
    QList<std::pair<const char*, QRect>> mainWindowPlaces() const
    {
        const QPoint origin = available.topLeft();
        return {{"main window filling the screen", QRect(origin, QSize(800, 600))},
                {"main window dragged to the bottom right", QRect(origin + QPoint(450, 350), QSize(800, 600))},
                {"main window stretched beyond the screen", QRect(origin, QSize(1700, 1300))}};
    }

    QRect available;
};

// Extras > Options: every page chosen by a click in the tree, the tall OPC page too, leaves the
// dialog and its buttons on the screen, and "Ok" takes a click.
TEST_F(SmallScreenTest, EveryOptionsPageLiesOnTheScreenWithItsButtons)
{
    for (const auto& [what, place] : mainWindowPlaces()) {
        SCOPED_TRACE(what);
        showMainWindow(place);
        bool accepted = false;
        PendingAnswer answer = answerNextModal<Options>([&accepted](Options* dialog) {
            QTreeWidget* tree = dialog->pageTree();
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                const QString page = tree->topLevelItem(i)->text(0);
                SCOPED_TRACE(page.toStdString());
                clickItem(tree, page);
                EXPECT_TRUE(liesOnScreen(*dialog));
                EXPECT_TRUE(buttonOnScreen(shownButton(dialog, "Ok")));
                EXPECT_TRUE(buttonOnScreen(shownButton(dialog, "Cancel")));
            }
            accepted = clickLands(shownButton(dialog, "Ok")) && dialog->result() == QDialog::Accepted;
            if (!accepted)
                clickButton(dialog, "Cancel");
        });
        chooseEntry({"Extras"}, "Options");
        EXPECT_TRUE(answer.answered());
        EXPECT_TRUE(accepted) << "a click on the middle of \"Ok\" closes the dialog";
    }
}

// What a window too small for it cannot show scrolls into view by the scroll bar beside it: the
// OPC page's last button in the options dialog made as small as it goes, and the last line of a
// robot's long text.
TEST_F(SmallScreenTest, WhatTheWindowCannotShowScrollsIntoView)
{
    Options options(window.get(), nullptr);
    ASSERT_TRUE(::showWindow(options));
    clickItem(options.pageTree(), "OPC Client");
    options.resize(options.minimumSize());
    QAbstractButton* connect = shownButton(&options, "Connect");
    ASSERT_NE(connect, nullptr);
    EXPECT_TRUE(scrollIntoView(connect));
    EXPECT_TRUE(clickLands(connect));

    InfoDialog info(window.get(), longRobotMessage("the camera's last line"));
    ASSERT_TRUE(::showWindow(info));
    EXPECT_TRUE(liesOnScreen(info));
    QLabel* last = nullptr;
    for (QLabel* label : info.findChildren<QLabel*>()) {
        if (label->text() == "the camera's last line")
            last = label;
    }
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(scrollIntoView(last));
}

// The application's other dialogs, opened as a person opens them where a person can without a
// robot or running programs, each with its buttons on the screen; the lists and the robot's text
// are long.
TEST_F(SmallScreenTest, EveryOtherDialogLiesOnTheScreenWithItsButtons)
{
    QList<StateBase*> programs;
    for (int i = 0; i < 40; ++i) {
        programs << newProgram();
        programs.last()->setEdited();
    }
    const QString robotMessage = longRobotMessage("Info on camera not available.");

    const struct
    {
        const char* dialog;
        std::function<void()> open;
        QStringList buttons;
    } cases[] = {
        {"File > Properties", [this] { chooseEntry({"File"}, "Properties"); }, {"Ok", "Cancel"}},
        {"Help > About", [this] { chooseEntry({"Help"}, "About"); }, {"Done"}},
        {"the save question of File > Save All",
         [this] { chooseEntry({"File"}, "Save All"); },
         {"Yes", "No", "Cancel"}},
        {"the question before a run that collides",
         [this, &programs] { ResolveCollisionsDialog(window.get(), programs).exec(); },
         {"Yes", "No", "Cancel"}},
        {"the robot's information",
         [this, &robotMessage] { InfoDialog(window.get(), robotMessage).exec(); },
         {"Close"}},
    };
    for (const auto& [what, place] : mainWindowPlaces()) {
        SCOPED_TRACE(what);
        showMainWindow(place);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.dialog);
            expectWhole(c.open, c.buttons);
        }
    }
}

} // namespace

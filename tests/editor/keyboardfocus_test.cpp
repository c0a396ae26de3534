// The keyboard walks the main window as it walks any window: Tab and Shift+Tab lead from control to
// control, out of the constants table and through the block dialogs too, and back to the canvas,
// whose arrow keys then move the blocks again; every control on the way shows that it has the focus.
#include "blocks/scope/channelparams.h"
#include "blocks/scope/channelpushbutton.h"
#include "blocks/scope/scopedialog.h"
#include "blocks/transferfunction/transferfunctiondialog.h"
#include "blocks/transferfunction/transferfunctiondialogdraw.h"
#include "constview.h"
#include "dialogclosebox.h"
#include "dialogpagebutton.h"
#include "dialogview.h"
#include "library.h"
#include "mapview.h"
#include "nodedialog.h"
#include "scalewidget.h"
#include "settingswidget.h"
#include "statesplitter.h"
#include "support/blockdialog.h"
#include "support/controls.h"
#include "support/keyboardwalk.h"
#include "support/menus.h"
#include "support/modal.h"
#include "support/shownwindowfixture.h"
#include "support/waitfor.h"
#include "toolbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

QWidget* focus()
{
    return QApplication::focusWidget();
}

} // namespace

class KeyboardFocus : public ShownWindowFixture
{
protected:
    ConstView* table() const { return static_cast<ConstView*>(state->constView()); }
    bool inTable(const QWidget* w) const { return w && (w == table() || table()->isAncestorOf(w)); }
    StateNode* constant(QPoint at) { return block(6, at); }
    StateNode* sum(QPoint at) { return block(20, at); }
    DialogView* dialogArea() const { return dynamic_cast<DialogView*>(state->getDialogView()); }
    void clickCanvas(QPoint at) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, screen(at)); }

    // The block's dialog, opened with a double click as a person opens it; null when none shows.
    NodeDialog* openDialog(StateNode* n)
    {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, screen(centre(n)));
        NodeDialog* dialog = nullptr;
        const bool shown = TestWait::waitFor([&] {
            dialog = qobject_cast<NodeDialog*>(n->dialog());
            return dialog && dialog->isVisible();
        });
        return shown ? dialog : nullptr;
    }
};

// Tab into the constants table, Right there, Shift+Tab back to the canvas, Ctrl+A and Right: in the
// table the arrow moves between the cells, on the canvas it moves the blocks.
TEST_F(KeyboardFocus, ShiftTabBringsTheFocusBackFromTheConstantsSoThatTheArrowsMoveTheBlocks)
{
    StateNode* c = constant({60, 60});
    StateNode* n = block(15, {300, 180});
    clickCanvas(centre(n));
    ASSERT_EQ(focus(), view);
    pressOnFocus(Qt::Key_Tab);
    ASSERT_EQ(focus(), table()) << "Tab leads from the canvas to the constants below it, not to "
                                << widgetName(focus());
    const QPoint blockAt = n->pos(), constantAt = c->pos();
    pressOnFocus(Qt::Key_Right);
    EXPECT_EQ(table()->currentColumn(), 1) << "in the table the arrows move between the cells";
    EXPECT_EQ(n->pos(), blockAt);
    pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focus(), view) << widgetName(focus());
    pressOnFocus(Qt::Key_A, Qt::ControlModifier);
    pressOnFocus(Qt::Key_Right);
    EXPECT_EQ(n->pos(), blockAt + QPoint(6, 0));
    EXPECT_EQ(c->pos(), constantAt + QPoint(6, 0));
}

// Tab in a cell being edited takes the text, as Return would, and leaves the table; Shift+Tab from
// there returns to it, and once more to the canvas.
TEST_F(KeyboardFocus, TabLeavesTheTableAlsoFromACellBeingEdited)
{
    constant({60, 60});
    struct Case
    {
        int column;
        const char* typed;
        bool forward;
    };
    for (const Case& c : {Case{1, "7", true}, Case{0, "speed", false}}) {
        SCOPED_TRACE(c.typed);
        QLineEdit* editor = typeIntoCellUnconfirmed(table(), 0, c.column, QString::fromLatin1(c.typed));
        ASSERT_NE(editor, nullptr);
        if (c.forward)
            pressOnFocus(Qt::Key_Tab);
        else
            pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(table()->item(0, c.column)->text(), QString::fromLatin1(c.typed));
        EXPECT_FALSE(inTable(focus())) << "the focus stayed in the table, on " << widgetName(focus());
        if (c.forward) {
            pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(focus(), table()) << widgetName(focus());
            pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        }
        EXPECT_EQ(focus(), view) << widgetName(focus());
    }
}

// Tab and Shift+Tab go round the whole window and come back to the canvas, with one program open
// and with two, and pass only the shown program's parts. Every control on the way looks different
// while it has the focus: grabbed with it and again once the key has moved it on.
TEST_F(KeyboardFocus, TabGoesRoundTheWindowBackToTheCanvasAndEveryStopShowsTheFocus)
{
    constant({60, 60});
    for (int programs : {1, 2}) {
        if (programs == 2) {
            state = newProgram();
            view = static_cast<StateView*>(state->getStateView());
            constant({60, 60});
        }
        for (bool forward : {true, false}) {
            SCOPED_TRACE(std::to_string(programs) + (forward ? " programs, Tab" : " programs, Shift+Tab"));
            clickCanvas({400, 300});
            ASSERT_EQ(focus(), view);
            const TabRound round = tabRound(forward);
            const QSet<QWidget*> passed(round.stops.begin(), round.stops.end());
            const std::string& path = round.path;
            Toolbar* bar = window->toolbar();
            for (QWidget* stop : {static_cast<QWidget*>(table()), static_cast<QWidget*>(bar->startButton()),
                                  static_cast<QWidget*>(bar->pauseButton()), static_cast<QWidget*>(bar->stopButton()),
                                  static_cast<QWidget*>(window->centralArea()->tabBar()->strip())})
                EXPECT_TRUE(passed.contains(stop)) << widgetName(stop) << " was not on the way:" << path;
            const auto paletteButtons = window->library()->findChildren<ToolButton*>();
            EXPECT_TRUE(std::any_of(paletteButtons.begin(), paletteButtons.end(),
                                    [&passed](ToolButton* b) { return passed.contains(b); }))
                << "no palette button on the way:" << path;
            for (QWidget* w : std::as_const(passed)) {
                for (QWidget* p = w; p; p = p->parentWidget()) {
                    if (qobject_cast<StateSplitter*>(p)) {
                        EXPECT_EQ(p, state->getWidget()) << widgetName(w) << " belongs to a program not shown";
                    }
                }
            }
        }
    }
}

// By keys alone: Tab to the dialog's second page button and Space shows the scaling table, the
// third shows the name page, where the name is typed, "active" toggled and both applied; then Tab
// to the close box and Space closes the dialog, leaving the focus in the window.
TEST_F(KeyboardFocus, ADialogsPagesAndCloseBoxAreWorkedByKeys)
{
    StateNode* n = block(15, {300, 180});
    QPointer<NodeDialog> dialog = openDialog(n);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->buttonPages(), QList<int>({0, 1, 2}));
    clickCanvas({600, 400});
    const auto pageButton = [&dialog](int place) {
        return [&dialog, place](QWidget* w) {
            const auto* b = qobject_cast<DialogPageButton*>(w);
            return b && b->parentWidget() == dialog && b->text() == QString::number(place + 1);
        };
    };
    ASSERT_NE(tabTo(pageButton(1)), nullptr) << "Tab never reached the second page button";
    pressOnFocus(Qt::Key_Space);
    EXPECT_EQ(dialog->currentPage(), 1);
    EXPECT_TRUE(dialog->page(1)->isVisible()) << "the scaling table is not shown";
    ASSERT_NE(tabTo([&dialog](QWidget* w) { return w == dialog->page(1); }), nullptr) << "Tab never reached the table";

    ASSERT_NE(tabTo(pageButton(2), false), nullptr) << "Shift+Tab never reached the third page button";
    pressOnFocus(Qt::Key_Space);
    auto* settings = static_cast<SettingsWidget*>(dialog->page(2));
    ASSERT_TRUE(settings->isVisible()) << "the name page is not shown";
    const bool wasActive = n->isNextActive();
    ASSERT_EQ(tabTo([settings](QWidget* w) { return w == settings->nameEdit(); }), settings->nameEdit());
    // Reached by Tab, the field holds its whole text selected, so typing replaces it.
    QTest::keyClicks(settings->nameEdit(), QStringLiteral("left wheel"));
    pressOnFocus(Qt::Key_Tab);
    ASSERT_EQ(focus(), settings->activeBox()) << widgetName(focus());
    pressOnFocus(Qt::Key_Space);
    EXPECT_EQ(n->isNextActive(), !wasActive);
    pressOnFocus(Qt::Key_Tab);
    ASSERT_EQ(widgetName(focus()), "QPushButton Apply");
    pressOnFocus(Qt::Key_Space);
    EXPECT_EQ(n->getDescriptor().getMainName(), QStringLiteral("left wheel"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("left wheel"));

    ASSERT_NE(tabTo([&dialog](QWidget* w) { return qobject_cast<DialogCloseBox*>(w) && w->parentWidget() == dialog; }),
              nullptr)
        << "Tab never reached the close box";
    pressOnFocus(Qt::Key_Space);
    EXPECT_TRUE(TestWait::waitFor([&] { return dialog.isNull(); })) << "the dialog stayed open";
    EXPECT_EQ(n->dialog(), nullptr);
    EXPECT_EQ(focus(), view) << "the focus did not go back to the canvas but to " << widgetName(focus());
}

// With block dialogs open, the position view's among them, Tab passes each dialog's page buttons,
// its close box and the controls of the page shown, on each page, and every stop on the way shows
// the focus.
TEST_F(KeyboardFocus, EveryStopOfOpenDialogsShowsTheFocusOnEachPage)
{
    NodeDialog* map = openDialog(block(43, {600, 120}));
    NodeDialog* dialog = openDialog(block(15, {300, 180}));
    ASSERT_NE(map, nullptr);
    ASSERT_NE(dialog, nullptr);
    for (int page : dialog->buttonPages()) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        showPage(dialog, page);
        clickCanvas({700, 500});
        ASSERT_EQ(focus(), view);
        const TabRound round = tabRound(true);
        const auto frameStops = std::count_if(round.stops.begin(), round.stops.end(), [dialog](QWidget* w) {
            return w && w->parentWidget() == dialog
                && (qobject_cast<DialogPageButton*>(w) || qobject_cast<DialogCloseBox*>(w));
        });
        EXPECT_EQ(frameStops, dialog->buttonPages().size() + 1)
            << "not every page button and the close box on the way:" << round.path;
        auto* mapView = map->findChild<MapView*>();
        ASSERT_NE(mapView, nullptr);
        EXPECT_TRUE(round.stops.contains(mapView)) << "the position view was not on the way:" << round.path;
        const QList<QWidget*> shown = dialog->page(page)->findChildren<QWidget*>();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&round](QWidget* w) { return round.stops.contains(w); })
                    || round.stops.contains(dialog->page(page)))
            << "nothing of the page on the way:" << round.path;
    }
}

namespace {

QPoint scrolled(DialogView* area)
{
    return {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
}

std::string text(QPoint p)
{
    return std::to_string(p.x()) + "," + std::to_string(p.y());
}

DialogPageButton* pageButton(NodeDialog* dialog, int page)
{
    const QString shown = QString::number(dialog->buttonPages().indexOf(page) + 1);
    for (auto* button : dialog->findChildren<DialogPageButton*>())
        if (button->text() == shown)
            return button;
    return nullptr;
}

void clickCell(QTableWidget* table, int row, int column)
{
    const QRect cell = table->visualItemRect(table->item(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// A click anywhere on a dialog while the focus is elsewhere: on a page button, whose page hides a
// cell of the dialog's scaling table that has the focus; on the close box; on the title bar or the
// strip of frame below the page buttons, which are no controls at all. The focus was in that cell,
// on the canvas with a block selected, or in the Name field of another dialog scrolled out of
// sight. A page button takes the focus as a click on any button does; a click elsewhere on the
// dialog gives it to the button of the page shown. The keys act where the person looks: a letter
// renames no block unseen, and Delete deletes none, in either language. A close hands the focus to
// the canvas, as a close by keys does. The area stays where it was.
TEST_F(KeyboardFocus, AClickAnywhereOnADialogTakesTheKeysWhereThePersonLooks)
{
    constexpr int CLOSE = -1;
    constexpr int TITLE = -2;
    constexpr int STRIP = -3;
    enum From { TABLE, CANVAS, OTHER_DIALOG };
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(TESVIEW_BIN_DIR "/../translations/de.qm")));
    struct Case
    {
        const char* name;
        From from;
        int then;                         // a page, or where else the click lands
        QTranslator* catalogue = nullptr; // null: the program's own English
    };
    StateNode* n = sum({300, 180});
    StateNode* transfer = block(26, {120, 300});
    DialogView* area = dialogArea();
    for (const Case& c :
         {Case{"table, page 3", TABLE, 2}, Case{"table, page 1", TABLE, 0}, Case{"table, close box", TABLE, CLOSE},
          Case{"another dialog, page 2 shown", OTHER_DIALOG, 1}, Case{"another dialog, page 3", OTHER_DIALOG, 2},
          Case{"another dialog, close box", OTHER_DIALOG, CLOSE},
          Case{"another dialog, title bar", OTHER_DIALOG, TITLE}, Case{"another dialog, frame", OTHER_DIALOG, STRIP},
          Case{"German, another dialog, title bar", OTHER_DIALOG, TITLE, &german},
          Case{"German, another dialog, frame", OTHER_DIALOG, STRIP, &german}, Case{"canvas, page 3", CANVAS, 2},
          Case{"canvas, close box", CANVAS, CLOSE}, Case{"canvas, title bar", CANVAS, TITLE}}) {
        SCOPED_TRACE(c.name);
        if (c.catalogue)
            QCoreApplication::installTranslator(c.catalogue);
        const auto english = qScopeGuard([&c] {
            if (c.catalogue)
                QCoreApplication::removeTranslator(c.catalogue);
        });
        QPointer<NodeDialog> dialog = openDialog(n);
        ASSERT_NE(dialog, nullptr);
        showPage(dialog, 1);
        QPointer<NodeDialog> other;
        QLineEdit* otherName = nullptr;
        clickCanvas(centre(n));
        if (c.from == TABLE) {
            auto* table = static_cast<ScaleWidget*>(dialog->page(1));
            clickCell(table, 0, 2);
            ASSERT_TRUE(focus() == table || table->isAncestorOf(focus())) << widgetName(focus());
        } else if (c.from == OTHER_DIALOG) {
            other = openDialog(transfer);
            ASSERT_NE(other, nullptr);
            showPage(other, 2);
            otherName = static_cast<SettingsWidget*>(other->page(2))->nameEdit();
            QTest::mouseClick(otherName, Qt::LeftButton);
            ASSERT_EQ(focus(), otherName) << widgetName(focus());
            // Moved to the right and scrolled to, the other dialog out of sight at the left.
            area->placeChild(dialog, QPoint(1200, 0), dialog->size());
            area->horizontalScrollBar()->setValue(dialog->x() - 40);
            ASSERT_LT(other->geometry().right(), area->horizontalScrollBar()->value());
        } else {
            ASSERT_EQ(focus(), view);
        }
        const QString nameBefore = otherName ? otherName->text() : QString();
        const QPoint before = scrolled(area);
        if (c.then == CLOSE) {
            closeByBox(dialog);
            ASSERT_TRUE(TestWait::waitFor([&] { return dialog.isNull(); })) << "the dialog stayed open";
            EXPECT_EQ(focus(), view) << "the focus went to " << widgetName(focus());
        } else {
            if (c.then == TITLE || c.then == STRIP) {
                const QRect lastButton = dialog->pageButtonRect(int(dialog->buttonPages().size()) - 1);
                const QPoint at = c.then == TITLE ? QPoint(dialog->width() / 2, dialog->titleRect().center().y())
                                                  : QPoint(lastButton.center().x(), lastButton.bottom() + 8);
                ASSERT_EQ(dialog->childAt(at), nullptr) << "no control lies there";
                QTest::mouseClick(dialog, Qt::LeftButton, {}, at);
            } else {
                showPage(dialog, c.then);
                ASSERT_EQ(dialog->currentPage(), c.then);
            }
            QWidget* button = pageButton(dialog, dialog->currentPage());
            EXPECT_EQ(focus(), button) << "the focus went to " << widgetName(focus());
            EXPECT_EQ(looks(*button).pixelColor(0, 0).name().toStdString(),
                      button->palette().color(QPalette::Highlight).name().toStdString())
                << "the button shows no focus";
            pressOnFocus(Qt::Key_Delete);
            ASSERT_TRUE(state->nodeList().contains(n)) << "Delete deleted the block";
        }
        pressOnFocus(Qt::Key_Q);
        if (otherName) {
            EXPECT_EQ(otherName->text().toStdString(), nameBefore.toStdString())
                << "the other dialog's name took the keys out of sight";
        }
        EXPECT_EQ(scrolled(area), before)
            << "the area scrolled from " << text(before) << " to " << text(scrolled(area));
        for (NodeDialog* open : {dialog.data(), other.data()}) {
            if (open) {
                closeByBox(open);
            }
        }
        ASSERT_TRUE(TestWait::waitFor([&] { return dialog.isNull() && other.isNull(); }));
        area->scrollToOrigin();
    }
}

// A control that answers the mouse without taking the focus: the transfer function's drawing, whose
// points a person picks and drags. The Name field of another dialog kept the keys, and a letter
// typed after the click renamed that block. The click gives them to the drawing's dialog.
TEST_F(KeyboardFocus, AClickOnAControlThatTakesNoFocusTakesTheKeysIntoItsDialog)
{
    auto* transfer = qobject_cast<TransferFunctionDialog*>(openDialog(block(26, {120, 300})));
    ASSERT_NE(transfer, nullptr);
    QPointer<NodeDialog> named = openDialog(sum({300, 180}));
    ASSERT_NE(named, nullptr);
    // Beside the drawing, not over it.
    dialogArea()->placeChild(named, QPoint(transfer->geometry().right() + 40, 0), named->size());
    showPage(named, 2);
    QLineEdit* name = static_cast<SettingsWidget*>(named->page(2))->nameEdit();
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_EQ(focus(), name) << widgetName(focus());
    const QString before = name->text();

    TransferFunctionDialogDraw* drawing = transfer->drawing();
    ASSERT_TRUE(drawing->isVisible());
    ASSERT_EQ(drawing->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(drawing, Qt::LeftButton, {}, drawing->plotRect().center());
    EXPECT_EQ(focus(), pageButton(transfer, transfer->currentPage())) << "the focus went to " << widgetName(focus());
    pressOnFocus(Qt::Key_Q);
    EXPECT_EQ(name->text().toStdString(), before.toStdString()) << "the other dialog's name took the keys";
}

// A block dialog open on its name page; a modal dialog of the window opened from the menu and
// closed with Escape. The window manager gives the window back the activation, and a click into the
// Name field may come before it or after. Either way Ctrl+A, a new name, Tab, Tab and Space (Apply)
// rename the block: the field has the keys, and Ctrl+A selects its text, not the canvas's blocks.
TEST_F(KeyboardFocus, AFieldClickedAsAModalDialogLeavesTakesTheKeys)
{
    struct Case
    {
        const char* dialog;
        QStringList menu;
        const char* entry;
        bool message = false; // the message that the file chosen cannot be loaded
    };
    const Case cases[] = {
        {"File > Properties", {"File"}, "Properties"},
        {"Extras > Options", {"Extras"}, "Options"},
        {"Help > About", {"Help"}, "About"},
        {"the save question of File > Save All", {"File"}, "Save All"},
        {"the message that a file cannot be loaded", {"File"}, "Open", true},
    };
    QTemporaryDir files;
    const QString notAProgram = files.filePath("notes.tsn");
    QFile notes(notAProgram);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly) && notes.write("shopping list") > 0);
    notes.close();
    StateNode* n = sum({300, 180});
    StateNode* other = constant({60, 60});
    QPointer<NodeDialog> dialog = openDialog(n);
    ASSERT_NE(dialog, nullptr);
    showPage(dialog, 2);
    QLineEdit* name = static_cast<SettingsWidget*>(dialog->page(2))->nameEdit();
    int renames = 0;
    for (const Case& c : cases) {
        for (bool clickFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.dialog) + (clickFirst ? ", the click before the activation" : ", after"));
            const auto escape = [](QWidget* modal) { pressKey(modal, Qt::Key_Escape); };
            // The message is modal to the window alone and comes once the file dialog has closed.
            PendingAnswer closed;
            if (c.message)
                answerNextModal<QFileDialog>([&](QFileDialog* chooser) {
                    closed = answerNextModal<QMessageBox>(escape);
                    chooseFile(chooser, notAProgram);
                });
            else
                closed = answerNextModal(escape);
            chooseEntry(c.menu, QString::fromLatin1(c.entry));
            ASSERT_TRUE(TestWait::waitFor([&] { return closed.answered(); })) << "the dialog never came";
            ASSERT_TRUE(dialog);
            ASSERT_FALSE(window->isActiveWindow()) << "the window is active before the window manager makes it";
            if (clickFirst)
                QTest::mouseClick(name, Qt::LeftButton);
            window->activateWindow();
            ASSERT_TRUE(TestWait::windowActive(window.get()));
            if (!clickFirst)
                QTest::mouseClick(name, Qt::LeftButton);
            const QString wanted = QStringLiteral("wheel %1").arg(++renames);
            pressOnFocus(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focus() ? focus() : QApplication::activeWindow(), wanted);
            pressOnFocus(Qt::Key_Tab);
            pressOnFocus(Qt::Key_Tab);
            pressOnFocus(Qt::Key_Space);
            EXPECT_EQ(n->getDescriptor().getMainName().toStdString(), wanted.toStdString());
            EXPECT_FALSE(view->selectedNodes().contains(other)) << "Ctrl+A selected the blocks on the canvas";
            clickCanvas({600, 400});
        }
    }
}

namespace {

// Whether the widget shows in the area's viewport: whole, or filling the viewport where it is larger.
::testing::AssertionResult inSight(QWidget* w, DialogView* area)
{
    const QRect at(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
    const QRect seen = at.intersected(area->viewport()->rect());
    if (seen.size() == at.size().boundedTo(area->viewport()->size()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << widgetName(w) << " at " << at.x() << "," << at.y() << " is out of sight of "
                                         << area->viewport()->width() << "x" << area->viewport()->height();
}

} // namespace

// A dialog that stands far out in its area, scrolled out of sight: Tab from the canvas and Shift+Tab
// from the palette bring it whole into view and go through each of its controls, and every one
// shows in the area as it takes the focus.
TEST_F(KeyboardFocus, EveryControlOfADialogOutOfSightScrollsIntoViewWhenTabReachesIt)
{
    QPointer<NodeDialog> dialog = openDialog(sum({300, 180}));
    ASSERT_NE(dialog, nullptr);
    DialogView* area = dialogArea();
    // Where a program file places it.
    area->placeChild(dialog, QPoint(1400, 600), dialog->size());
    const auto inDialog = [&dialog](QWidget* w) { return dialog->isAncestorOf(w); };
    const auto firstPaletteEntry = [this](QWidget* w) {
        return qobject_cast<ToolButton*>(w) && window->library()->isAncestorOf(w);
    };
    for (bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "Tab from the canvas" : "Shift+Tab from the palette");
        clickCanvas({600, 400});
        if (!forward) {
            ASSERT_NE(tabTo(firstPaletteEntry), nullptr) << "Tab never reached the palette";
        }
        // Scrolled back to the area's start, as a person drags its scroll bars.
        area->horizontalScrollBar()->setValue(0);
        area->verticalScrollBar()->setValue(0);
        ASSERT_FALSE(inSight(dialog, area));
        ASSERT_NE(tabTo(inDialog, forward), nullptr) << "the keys never reached the dialog";
        EXPECT_TRUE(inSight(dialog, area)) << "the dialog fits the area and shows whole as the focus comes in";
        int stops = 0;
        for (QWidget* w = focus(); w && inDialog(w) && stops < 50; w = focus(), ++stops) {
            EXPECT_TRUE(inSight(w, area));
            pressOnFocus(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
        }
        EXPECT_GE(stops, dialog->buttonPages().size() + 2) << "the page buttons, the close box and a control";
    }
}

namespace {

// A turn of the wheel over the area's viewport by the delta, a third of a notch (one line) for
// 40: down or right for a negative one.
void wheel(DialogView* area, QPoint delta)
{
    QWidget* viewport = area->viewport();
    const QPoint at = viewport->rect().center();
    QWheelEvent turn(at, viewport->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                     false);
    QApplication::sendEvent(viewport, &turn);
}

} // namespace

// Sum's input count typed into, and the area then scrolled until the dialogs stand out of sight: by
// clicks on the horizontal scroll bar, by a drag of its handle, by the wheel. The focus stays in the
// field. BackSpace, 9 and Return change the count where the person sees it: the first key brings
// the field back into view.
TEST_F(KeyboardFocus, AKeyTypedIntoAControlOutOfSightBringsItIntoView)
{
    StateNode* n = sum({120, 120});
    QPointer<NodeDialog> dialog = openDialog(n);
    QPointer<NodeDialog> reached = openDialog(block(16, {300, 120}));
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(reached, nullptr);
    DialogView* area = dialogArea();
    area->placeChild(reached, QPoint(dialog->geometry().right() + 20, 0), reached->size());
    QScrollBar* bar = area->horizontalScrollBar();
    const auto outOfSight = [&] { return !inSight(dialog, area) && !inSight(reached, area); };
    struct Case
    {
        const char* how;
        std::function<void()> scroll;
    };
    const Case cases[] = {
        {"clicks on the scroll bar",
         [&] {
             for (int clicks = 0; clicks < 20 && !outOfSight(); ++clicks)
                 QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 30, bar->height() / 2));
         }},
        {"a drag of the scroll bar's handle",
         [&] {
             // At the bar's start the handle begins after the arrow and is a good deal wider than it.
             const QPoint handle(bar->height() + 4, bar->height() / 2);
             QTest::mousePress(bar, Qt::LeftButton, {}, handle);
             QTest::mouseMove(bar, handle + QPoint(bar->width() / 2, 0));
             QTest::mouseRelease(bar, Qt::LeftButton, {}, handle + QPoint(bar->width() / 2, 0));
         }},
        {"the wheel",
         [&] {
             for (int lines = 0; lines < 200 && !outOfSight(); ++lines)
                 wheel(area, QPoint(-40, 0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        area->scrollToOrigin();
        auto* count = dialog->page(0)->findChild<QSpinBox*>();
        ASSERT_NE(count, nullptr);
        ASSERT_TRUE(inSight(count, area));
        QTest::mouseClick(count, Qt::LeftButton);
        pressOnFocus(Qt::Key_End);
        pressOnFocus(Qt::Key_Backspace);
        pressOnFocus(Qt::Key_3);
        QWidget* field = focus();
        ASSERT_TRUE(field == count || count->isAncestorOf(field)) << widgetName(field);
        ASSERT_EQ(n->getDescriptor().numLeftSlots(), 2u);

        c.scroll();
        ASSERT_TRUE(outOfSight()) << "the dialogs still show";
        ASSERT_EQ(focus(), field) << widgetName(focus());
        pressOnFocus(Qt::Key_Backspace);
        EXPECT_TRUE(inSight(count, area)) << "the field stayed out of sight as it was typed into";
        pressOnFocus(Qt::Key_9);
        pressOnFocus(Qt::Key_Return);
        EXPECT_EQ(n->getDescriptor().numLeftSlots(), 9u);
        EXPECT_TRUE(inSight(count, area));
        pressOnFocus(Qt::Key_Backspace);
        pressOnFocus(Qt::Key_2);
        pressOnFocus(Qt::Key_Return);
        ASSERT_EQ(n->getDescriptor().numLeftSlots(), 2u);
    }
}

namespace {

// Whether a press there is meant to act: on a control that takes the focus on a click, a button, a
// tab, the menu bar, or anywhere on a block dialog.
bool answersPresses(QWidget* w)
{
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        if ((w->focusPolicy() & Qt::ClickFocus) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QMenuBar*>(w)
            || qobject_cast<QTabBar*>(w) || qobject_cast<NodeDialog*>(w))
            return true;
    }
    return false;
}

} // namespace

// Two dialogs side by side in their area, the keys in the first one's count. Every point of the
// window that no control answers takes a press and a release of each button: the dialog area's
// background, the gap between the dialogs, the corner between the area's scroll bars, the bars
// themselves, the dividers, the status line. Nothing ends the program, and the keys stay in the count.
TEST_F(KeyboardFocus, APressWhereNoControlAnswersLeavesTheKeysWhereTheyWere)
{
    static_cast<QSplitter*>(state->getWidget())->setSizes({150, 1000});
    QPointer<NodeDialog> first = openDialog(sum({120, 120}));
    QPointer<NodeDialog> second = openDialog(block(16, {300, 120}));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    DialogView* area = dialogArea();
    area->placeChild(second, QPoint(first->geometry().right() + 41, 0), second->size());
    auto* count = first->page(0)->findChild<QSpinBox*>();
    ASSERT_NE(count, nullptr);
    QTest::mouseClick(count, Qt::LeftButton);
    QWidget* field = focus();
    ASSERT_TRUE(field == count || count->isAncestorOf(field)) << widgetName(field);

    struct Place
    {
        std::string name;
        QPoint at; // in the window
    };
    const auto inWindow = [this](QWidget* w, QPoint p) { return w->mapTo(window.get(), p); };
    const QPoint gap((first->geometry().right() + second->x()) / 2, first->titleRect().center().y());
    std::vector<Place> places = {
        {"the gap between the dialogs", inWindow(area->contents(), gap)},
        {"the dialog area's background", inWindow(area->contents(), first->geometry().bottomLeft() + QPoint(10, 20))},
        {"the corner between the scroll bars",
         inWindow(area, QPoint(area->verticalScrollBar()->geometry().center().x(),
                               area->horizontalScrollBar()->geometry().center().y()))},
    };
    ASSERT_EQ(window->childAt(places[0].at), area->contents());
    ASSERT_EQ(window->childAt(places[1].at), area->contents());
    for (int y = 5; y < window->height(); y += 20)
        for (int x = 5; x < window->width(); x += 20)
            places.push_back({"the point " + text(QPoint(x, y)), QPoint(x, y)});
    int pressed = 0;
    for (const Place& place : places) {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            QWidget* target = window->childAt(place.at);
            if (!target || answersPresses(target))
                continue;
            const QPoint local = target->mapFrom(window.get(), place.at);
            QTest::mousePress(target, button, {}, local);
            QTest::mouseRelease(target, button, {}, local);
            ++pressed;
            ASSERT_EQ(focus(), field) << "a press of button " << button << " on " << place.name << ", "
                                      << widgetName(target) << ", gave the keys to " << widgetName(focus());
        }
    }
    EXPECT_GT(pressed, 0);
}

namespace {

// The Menu key as the window system hands it on: it asks the window for the context menu of the
// control with the keys, before the key itself arrives, which then goes to the menu.
void pressMenuKey(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    ASSERT_NE(handle, nullptr);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, handle->mapFromGlobal(QCursor::pos()), QCursor::pos());
    QCoreApplication::sendEvent(handle, &request);
}

} // namespace

// Sum's input count clicked, and the area then turned by the wheel until the dialog stands out of
// sight. The Menu key opens the count's menu where the person sees the count: the count comes into
// view first, as it does for any other key. Up and Return then choose Step up there.
TEST_F(KeyboardFocus, TheMenuKeyOpensTheMenuOfAControlOutOfSightInView)
{
    StateNode* n = sum({120, 120});
    QPointer<NodeDialog> dialog = openDialog(n);
    ASSERT_NE(dialog, nullptr);
    DialogView* area = dialogArea();
    auto* count = dialog->page(0)->findChild<QSpinBox*>();
    ASSERT_NE(count, nullptr);
    QTest::mouseClick(count, Qt::LeftButton);
    QWidget* field = focus();
    ASSERT_TRUE(field == count || count->isAncestorOf(field)) << widgetName(field);
    const auto seen = [area](QWidget* w) {
        return QRect(w->mapTo(area->viewport(), QPoint(0, 0)), w->size()).intersects(area->viewport()->rect());
    };
    for (int lines = 0; lines < 200 && seen(dialog); ++lines)
        wheel(area, QPoint(-40, 0));
    ASSERT_FALSE(seen(dialog)) << "the dialog still shows";
    const unsigned before = n->getDescriptor().numLeftSlots();

    ::testing::AssertionResult countSeen = ::testing::AssertionFailure() << "no menu";
    QPoint menuAt;
    PendingAnswer chosen = answerNextPopup([&](QMenu* menu) {
        countSeen = inSight(count, area);
        menuAt = menu->pos();
        QTest::keyClick(menu, Qt::Key_Up);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    pressMenuKey(window.get());
    ASSERT_TRUE(chosen.answered()) << "no menu came";
    EXPECT_TRUE(countSeen) << "the menu opened with the count out of sight";
    const QRect viewport(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
    EXPECT_TRUE(viewport.contains(menuAt)) << "the menu opened at " << text(menuAt) << ", outside the dialog area";
    EXPECT_EQ(n->getDescriptor().numLeftSlots(), before + 1) << "Step up did not step the count";
    EXPECT_TRUE(inSight(count, area));
}

// A scope dialog far down in its area, scrolled to by the wheel until it stands partly out of view
// at the bottom; a channel's check box, clicked, has the focus. A click on page button 2 hands the
// focus to that button, which shows it, and leaves the area where it was, the button under the
// pointer. Tab from there still brings the dialog into view.
TEST_F(KeyboardFocus, APageChosenWithTheMouseLeavesTheAreaUnderThePointer)
{
    // Room for the whole dialog in the area, as a person drags the divider up.
    static_cast<QSplitter*>(state->getWidget())->setSizes({150, 1000});
    auto* dialog = qobject_cast<ScopeDialog*>(openDialog(block(2, {300, 180})));
    ASSERT_NE(dialog, nullptr);
    DialogView* area = dialogArea();
    // Where a program file places it.
    area->placeChild(dialog, QPoint(1300, 1600), dialog->size());
    QWidget* viewport = area->viewport();
    const auto at = [viewport](QWidget* w) { return w->mapTo(viewport, QPoint(0, 0)); };
    for (int lines = 0; lines < 200 && at(dialog).y() > viewport->height() - 200; ++lines)
        wheel(area, QPoint(0, -40));
    for (int lines = 0; lines < 200 && at(dialog).x() > 40; ++lines)
        wheel(area, QPoint(-40, 0));
    QTest::mouseClick(dialog->channelButton(0), Qt::LeftButton);
    QCheckBox* box = dialog->channelParams(0)->channelVisible;
    ASSERT_TRUE(box->isVisible());
    clickIndicator(box);
    ASSERT_EQ(focus(), box) << widgetName(focus());
    ASSERT_LE(dialog->width(), viewport->width());
    ASSERT_LE(dialog->height(), viewport->height());
    ASSERT_GT(at(dialog).y() + dialog->height(), viewport->height()) << "the dialog shows whole";
    ASSERT_TRUE(viewport->rect().contains(QRect(at(box), box->size())));

    DialogPageButton* second = pageButton(dialog, 1);
    ASSERT_NE(second, nullptr);
    const QPoint pointer = second->mapToGlobal(second->rect().center());
    const QPoint before = scrolled(area);
    showPage(dialog, 1);
    ASSERT_EQ(dialog->currentPage(), 1);
    EXPECT_EQ(scrolled(area), before) << "the area scrolled from " << text(before) << " to " << text(scrolled(area));
    const QPoint now = second->mapToGlobal(second->rect().center());
    EXPECT_EQ(now, pointer) << "the button moved from under the pointer at " << text(pointer) << " to " << text(now);
    EXPECT_EQ(focus(), second) << widgetName(focus());
    EXPECT_EQ(looks(*second).pixelColor(0, 0), second->palette().color(QPalette::Highlight))
        << "the button shows no focus";

    pressOnFocus(Qt::Key_Tab);
    EXPECT_EQ(focus(), pageButton(dialog, 2)) << widgetName(focus());
    EXPECT_TRUE(inSight(dialog, area)) << "Tab left the dialog partly out of view";
}

// A double click on a block whose dialog is open, while the canvas has the focus, hands the focus
// to the first control of the page shown that shows it however it came (a text field, a table),
// passing lists and buttons, which show it only after a move by keys; with none such on the page,
// to the page's button.
TEST_F(KeyboardFocus, ADoubleClickOnABlockWithItsDialogOpenGivesTheFocusWhereItShows)
{
    struct Case
    {
        const char* name;
        unsigned short type;
        int page;
        std::function<QWidget*(NodeDialog*)> taker;
    };
    const Case cases[] = {
        {"scope: channel buttons only", 2, 0, [](NodeDialog* d) { return pageButton(d, 0); }},
        {"sum: the count after the type list", 20, 0,
         [](NodeDialog* d) { return static_cast<QWidget*>(d->page(0)->findChild<QSpinBox*>()); }},
        {"scaling table", 20, 1, [](NodeDialog* d) { return d->page(1); }},
        {"name page", 20, 2,
         [](NodeDialog* d) { return static_cast<QWidget*>(static_cast<SettingsWidget*>(d->page(2))->nameEdit()); }},
    };
    int place = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateNode* n = block(c.type, {120 + 180 * place++, 180});
        QPointer<NodeDialog> dialog = openDialog(n);
        ASSERT_NE(dialog, nullptr);
        showPage(dialog, c.page);
        clickCanvas({600, 400});
        ASSERT_EQ(focus(), view);
        QWidget* taker = c.taker(dialog);
        ASSERT_NE(taker, nullptr);
        const QImage unfocused = looksBesidesCaret(*taker);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, screen(centre(n)));
        EXPECT_TRUE(focus() == taker || (focus() && taker->isAncestorOf(focus())))
            << "the focus went to " << widgetName(focus());
        EXPECT_TRUE(looksBesidesCaret(*taker) != unfocused) << widgetName(taker) << " shows no focus";
        closeByBox(dialog);
        ASSERT_TRUE(TestWait::waitFor([&] { return dialog.isNull(); }));
    }
}

// A name typed into a dialog's Name field, or a number into a cell of its scaling table, and not
// confirmed, the area then scrolled away from the field: the save or the start takes the typed text
// without scrolling the area back. The Name field keeps the focus; the cell's editor closes, and its
// table takes the focus, as after Return.
TEST_F(KeyboardFocus, SaveAndStartLeaveTheAreaWhereThePersonScrolledIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("transfer.tsn"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TESVIEW_EXAMPLES "/transfer.tsn"), path));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    const auto savedWithDialog = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("<dialog ");
    };
    const auto toolButton = [this](const QString& tip) -> QAbstractButton* {
        for (auto* button : window->toolbar()->findChildren<QAbstractButton*>())
            if (button->toolTip() == tip)
                return button;
        return nullptr;
    };
    const auto ctrlS = [&] {
        pressOnFocus(Qt::Key_S, Qt::ControlModifier);
        return savedWithDialog();
    };
    struct Command
    {
        const char* what;
        bool inCell;
        // Gives the command as the person does; whether it was done.
        std::function<bool()> give;
    };
    const Command commands[] = {
        {"Ctrl+S", false, ctrlS},
        {"the tool bar's Save", false,
         [&] {
             QAbstractButton* save = toolButton(QStringLiteral("Save file"));
             if (save)
                 QTest::mouseClick(save, Qt::LeftButton);
             return save && savedWithDialog();
         }},
        {"the tool bar's Start", false,
         [this] {
             QTest::mouseClick(window->toolbar()->startButton(), Qt::LeftButton);
             return state->running();
         }},
        {"Ctrl+S, a scaling cell", true, ctrlS},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.what);
        ASSERT_EQ(window->load(path), 0);
        state = static_cast<State*>(window->currentSheet());
        view = static_cast<StateView*>(state->getStateView());
        QPointer<NodeDialog> dialog = openDialog(static_cast<StateNode*>(state->findNode(2)));
        ASSERT_NE(dialog, nullptr);
        QWidget* field = nullptr;
        if (command.inCell) {
            showPage(dialog, 1);
            auto* table = static_cast<ScaleWidget*>(dialog->page(1));
            ASSERT_NE(typeIntoCellUnconfirmed(table, 0, 2, QStringLiteral("5")), nullptr);
            field = table;
        } else {
            showPage(dialog, 2);
            QLineEdit* name = static_cast<SettingsWidget*>(dialog->page(2))->nameEdit();
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClicks(name, QStringLiteral("Q"));
            ASSERT_EQ(focus(), name) << widgetName(focus());
            field = name;
        }
        DialogView* area = dialogArea();
        area->horizontalScrollBar()->setValue(360);
        const QPoint before = scrolled(area);
        ASSERT_EQ(before.x(), 360);

        EXPECT_TRUE(command.give()) << "the command was not done";
        EXPECT_EQ(scrolled(area), before)
            << "the area scrolled from " << text(before) << " to " << text(scrolled(area));
        EXPECT_EQ(focus(), field) << widgetName(focus());

        State::stopAll();
        state->clearEdited();
        ASSERT_TRUE(window->removeState(state));
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESVIEW_EXAMPLES "/transfer.tsn"), path));
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    }
}

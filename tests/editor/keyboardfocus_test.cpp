// The keyboard walks the main window as it walks any window: Tab and Shift+Tab lead from control to
// control, out of the constants table too, and back to the canvas, whose arrow keys then move the
// blocks again; every control on the way shows that it has the focus.
#include "constview.h"
#include "library.h"
#include "statesplitter.h"
#include "support/controls.h"
#include "support/keyboardwalk.h"
#include "support/shownwindowfixture.h"
#include "toolbutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

QWidget* focus()
{
    return QApplication::focusWidget();
}

// What a person would call the widget in a message: its kind and its text or tooltip.
std::string named(const QWidget* w)
{
    if (!w)
        return "nothing";
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        name += QLatin1Char(' ') + (button->text().isEmpty() ? button->toolTip() : button->text());
    return name.toStdString();
}

} // namespace

class KeyboardFocus : public ShownWindowFixture
{
protected:
    ConstView* table() const { return static_cast<ConstView*>(state->constView()); }
    bool inTable(const QWidget* w) const { return w && (w == table() || table()->isAncestorOf(w)); }
    StateNode* constant(QPoint at) { return block(6, at); }
    void clickCanvas(QPoint at) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, screen(at)); }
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
    ASSERT_EQ(focus(), table()) << "Tab leads from the canvas to the constants below it, not to " << named(focus());
    const QPoint blockAt = n->pos(), constantAt = c->pos();
    pressOnFocus(Qt::Key_Right);
    EXPECT_EQ(table()->currentColumn(), 1) << "in the table the arrows move between the cells";
    EXPECT_EQ(n->pos(), blockAt);
    pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(focus(), view) << named(focus());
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
        EXPECT_FALSE(inTable(focus())) << "the focus stayed in the table, on " << named(focus());
        if (c.forward) {
            pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
            EXPECT_EQ(focus(), table()) << named(focus());
            pressOnFocus(Qt::Key_Backtab, Qt::ShiftModifier);
        }
        EXPECT_EQ(focus(), view) << named(focus());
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
            QSet<QWidget*> passed;
            std::string path;
            for (int i = 0; i < 100 && (i == 0 || focus() != view); ++i) {
                QWidget* at = focus();
                const QImage focused = looks(*at);
                pressOnFocus(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
                EXPECT_TRUE(looks(*at) != focused) << named(at) << " shows no sign of the focus";
                passed.insert(focus());
                path += " > " + named(focus());
            }
            EXPECT_EQ(focus(), view) << "the focus did not come back:" << path;
            Toolbar* bar = window->toolbar();
            for (QWidget* stop : {static_cast<QWidget*>(table()), static_cast<QWidget*>(bar->startButton()),
                                  static_cast<QWidget*>(bar->pauseButton()), static_cast<QWidget*>(bar->stopButton()),
                                  static_cast<QWidget*>(window->centralArea()->tabBar()->strip())})
                EXPECT_TRUE(passed.contains(stop)) << named(stop) << " was not on the way:" << path;
            const auto paletteButtons = window->library()->findChildren<ToolButton*>();
            EXPECT_TRUE(std::any_of(paletteButtons.begin(), paletteButtons.end(),
                                    [&passed](ToolButton* b) { return passed.contains(b); }))
                << "no palette button on the way:" << path;
            for (QWidget* w : std::as_const(passed)) {
                for (QWidget* p = w; p; p = p->parentWidget()) {
                    if (qobject_cast<StateSplitter*>(p)) {
                        EXPECT_EQ(p, state->getWidget()) << named(w) << " belongs to a program not shown";
                    }
                }
            }
        }
    }
}

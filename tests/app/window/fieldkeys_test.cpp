// The window-wide arrow, Delete and Escape shortcuts give way to a focused input field, and to any
// focused widget of a program's dialog area.
#include "comcenter.h"
#include "dialogview.h"
#include "fieldkeypriority.h"
#include "ipaddressinput.h"
#include "support/keyboardwalk.h"
#include "support/waitfor.h"
#include "support/windowfixture.h"

#include <QCheckBox>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

// Looks only at actions added to the window itself and compares their primary shortcut; null when
// none matches.
QAction* shortcutAction(QWidget& window, const QKeySequence& keys)
{
    for (QAction* a : window.actions()) {
        if (a->shortcut() == keys)
            return a;
    }
    return nullptr;
}

} // namespace

TEST(FieldKeyPriority, WhichWidgetKeepsWhichKey)
{
    QLineEdit line;
    QSpinBox spin;
    QComboBox editable;
    editable.setEditable(true);
    QComboBox list;
    QTableWidget table;
    QTabBar tabs;
    QGraphicsView canvas;
    QPushButton button;
    // Qt sends ShortcutOverride to the focused widget before it fires a shortcut, so the rule is
    // asked with the kind of event it decides on.
    auto keeps = [](const QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return FieldKeyPriority::fieldKeepsKey(w, QKeyEvent(QEvent::ShortcutOverride, key, m));
    };
    for (const QWidget* field :
         {static_cast<QWidget*>(&line), static_cast<QWidget*>(&spin), static_cast<QWidget*>(editable.lineEdit()),
          static_cast<QWidget*>(&list), static_cast<QWidget*>(&table), static_cast<QWidget*>(&tabs)}) {
        SCOPED_TRACE(field->metaObject()->className());
        for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Delete, Qt::Key_Escape})
            EXPECT_TRUE(keeps(field, key));
        // Modifiers count: Control+Left stays with the field, while Alt+Up and Control+A are not
        // claimed for it.
        EXPECT_TRUE(keeps(field, Qt::Key_Left, Qt::ControlModifier));
        EXPECT_FALSE(keeps(field, Qt::Key_Up, Qt::AltModifier));
        EXPECT_FALSE(keeps(field, Qt::Key_A, Qt::ControlModifier));
    }
    EXPECT_FALSE(keeps(&canvas, Qt::Key_Up));
    EXPECT_FALSE(keeps(&button, Qt::Key_Delete));
    // No focused widget is a valid case and claims nothing.
    EXPECT_FALSE(keeps(nullptr, Qt::Key_Up));
}

// In a program's dialog area every widget keeps the keys widgets work with, not only the input
// fields: a slider steps with them, a button or check box moves the focus.
TEST(FieldKeyPriority, EveryWidgetOfTheDialogAreaKeepsItsKeys)
{
    QWidget window;
    // The area and the outside button are declared after the window and so destroyed before it,
    // which takes them out of its children before it deletes those. The widgets made with new
    // belong to the dialog.
    DialogView area(&window);
    // The widgets sit in a dialog inside the area's contents, so the rule has to hold for nested
    // widgets and not just for the area.
    auto* dialog = new QWidget(area.contents());
    auto* slider = new QSlider(dialog);
    auto* button = new QPushButton(dialog);
    auto* box = new QCheckBox(dialog);
    QPushButton outside(&window);
    auto keeps = [](const QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return FieldKeyPriority::fieldKeepsKey(w, QKeyEvent(QEvent::ShortcutOverride, key, m));
    };
    // More keys than the input fields were tested with: Home, End, paging, Backspace and digits as
    // well.
    const int keys[] = {Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Left,     Qt::Key_Right,  Qt::Key_Home,
                        Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Delete, Qt::Key_Backspace,
                        Qt::Key_Escape, Qt::Key_0,      Qt::Key_9};
    for (const QWidget* w : {static_cast<QWidget*>(slider), static_cast<QWidget*>(button), static_cast<QWidget*>(box),
                             static_cast<QWidget*>(&area)}) {
        SCOPED_TRACE(w->metaObject()->className());
        for (int key : keys)
            EXPECT_TRUE(keeps(w, key)) << QKeySequence(key).toString().toStdString();
        EXPECT_TRUE(keeps(w, Qt::Key_Right, Qt::ShiftModifier));
        EXPECT_FALSE(keeps(w, Qt::Key_S, Qt::ControlModifier)) << "Save still saves";
        EXPECT_FALSE(keeps(w, Qt::Key_F3)) << "zooming still zooms";
    }
    // The same class as the button inside the area, which keeps this key: the place decides here,
    // not the type.
    EXPECT_FALSE(keeps(&outside, Qt::Key_Right)) << "a button elsewhere leaves them to the editor";
}

// The main window with an address history of two entries.
class FieldKeysTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        // The link and its two addresses are in place before the window fixture sets up, so the
        // window starts with the history filled.
        TesView::comCenter = &com;
        com.addHostname(QStringLiteral("192.168.0.10"));
        com.addHostname(QStringLiteral("127.0.0.1:38417"));
        WindowFixture::SetUp();
        showWindow();
    }
    void TearDown() override
    {
        // The window fixture is torn down while the link is still set; the link itself is a member
        // and lives until the fixture object is destroyed.
        WindowFixture::TearDown();
        TesView::comCenter = nullptr;
    }

    ComCenter com;
};

TEST_F(FieldKeysTest, ArrowKeysBrowseTheFocusedAddressHistory)
{
    QAction* down = shortcutAction(*window, QKeySequence(Qt::Key_Down));
    ASSERT_NE(down, nullptr);
    // Counts how often the window's shortcut fires; a count of 0 later shows that the key went to
    // the field alone.
    QSignalSpy moves(down, &QAction::triggered);
    IpComboBox* combo = window->toolbar()->findChild<IpComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    // Qt reports a focus widget only for an active window, so the key clicks below have to wait
    // for this.
    ASSERT_TRUE(TestWait::windowActive(window.get()));
    const QString first = combo->currentText();
    // Keys go to whatever has the focus, as real ones would. With two addresses Down must show the
    // other one and make it the link's host, and Up must bring back the first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_NE(combo->currentText(), first);
    EXPECT_EQ(com.hostname(), combo->currentText());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), first);
    EXPECT_EQ(moves.count(), 0);

    // Away from any field the arrow keys move the selection again.
    auto* plain = new QPushButton(window.get());
    // The counterpart to the zero above: the same key fires the shortcut once a plain button has
    // the focus, so the action does work.
    plain->show();
    plain->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(moves.count(), 1);
}

// The program tabs are a list the keyboard reaches: there the arrows go from tab to tab and leave
// the blocks where they are.
TEST_F(FieldKeysTest, ArrowKeysOnTheFocusedTabsShowTheNextProgram)
{
    QAction* right = shortcutAction(*window, QKeySequence(Qt::Key_Right));
    ASSERT_NE(right, nullptr);
    QSignalSpy moves(right, &QAction::triggered);
    State* first = newProgram();
    State* second = newProgram();
    ASSERT_TRUE(TestWait::windowActive(window.get()));
    // Starts from the first program, so that Right has a next tab to go to and Left leads back.
    clickTab(*window, first->getName());
    ASSERT_EQ(window->currentSheet(), first);
    ClockTabBar* strip = window->centralArea()->tabBar()->strip();
    // The strip is reached with the Tab key rather than setFocus(), which also checks that the
    // keyboard can get there.
    ASSERT_NE(tabTo([strip](QWidget* w) { return w == strip; }), nullptr) << "Tab never reached the tabs";
    pressOnFocus(Qt::Key_Right);
    EXPECT_EQ(window->currentSheet(), second);
    // Showing another program must not take the focus from the strip, or the Left key below would
    // go elsewhere.
    EXPECT_EQ(QApplication::focusWidget(), strip) << QApplication::focusWidget()->metaObject()->className();
    pressOnFocus(Qt::Key_Left);
    EXPECT_EQ(window->currentSheet(), first);
    EXPECT_EQ(moves.count(), 0);
}

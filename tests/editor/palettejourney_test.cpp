// From an empty window to a running program with the mouse and the keyboard: blocks dragged from
// the palette, wired, saved, closed, opened again and started; then the chain copied and pasted,
// and the copy run on its own.
#include "support/windowfixture.h"

#include "category.h"
#include "closepushbutton.h"
#include "constview.h"
#include "editorsetup.h"
#include "library.h"
#include "stateview.h"
#include "support/palettedrag.h"
#include "toolbutton.h"

#include "nodes/net.h"
#include "nodes/node/node.h"
#include "nodes/slots/slot.h"
#include "support/shownwindow.h"
#include "support/waitfor.h"

#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>

class PaletteJourney : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installEditor();
        State::initStateProcessor();
        ASSERT_TRUE(dir.isValid());
        fileName = dir.filePath(QStringLiteral("chain.tsn"));
        window = std::make_unique<MainWindow>(false, 0, 0);
        window->resize(1200, 900);
        ASSERT_TRUE(showWindow(*window));
        // The toolkit's drag needs a windowing system; this one carries the drag along the pointer
        // path the test names, as the toolkit would: enter, move, leave or drop per widget.
        ToolButton::setDragRunner([this](QDrag* drag) { carry(drag); });
    }
    void TearDown() override
    {
        ToolButton::setDragRunner({});
        State::stopAll();
        for (StateBase* sheet : window->stateManager()->stateBaseList())
            window->removeState(static_cast<State*>(sheet));
        window.reset();
        State::setViewFactory({});
        StateBase::setUndoFactory({});
    }

    State* program() const { return static_cast<State*>(window->currentSheet()); }
    StateView* view() const { return program() ? static_cast<StateView*>(program()->getStateView()) : nullptr; }
    QPoint inWindow(QPoint canvas) const
    {
        return view()->viewport()->mapTo(window.get(), view()->mapFromScene(QPointF(canvas)));
    }

    void carry(QDrag* drag)
    {
        QList<std::function<QPoint()>> path;
        if (!program())
            path <<
                [this] { return window->centralArea()->mapTo(window.get(), window->centralArea()->rect().center()); };
        path << [this] { return inWindow(m_target - QPoint(30, 30)); } << [this] { return inWindow(m_target); };
        PaletteDrag::carry(window.get(), drag, path);
    }

    // Opens the palette page, presses the button and leaves it towards the sheet.
    Node* dragFromPalette(const QString& page, const QString& caption, QPoint canvas)
    {
        for (QAbstractButton* tab : window->library()->toolBox()->findChildren<QAbstractButton*>()) {
            if (tab->text() == page)
                QTest::mouseClick(tab, Qt::LeftButton);
        }
        ToolButton* button = nullptr;
        for (Category* c : window->library()->categories()) {
            for (ToolButton* b : c->buttons()) {
                if (c->name() == page && b->text() == caption)
                    button = b;
            }
        }
        EXPECT_NE(button, nullptr) << caption.toStdString();
        if (!button)
            return nullptr;
        m_target = canvas;
        PaletteDrag::pressAndLeave(button);
        return view() && !view()->selectedNodes().isEmpty() ? view()->selectedNodes().first() : nullptr;
    }

    void click(QPoint canvas)
    {
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->mapFromScene(QPointF(canvas)));
    }
    void wire(Node* from, Node* to, unsigned input)
    {
        click(from->getSlot(SlotPosition_t::RIGHT, 0)->sceneBoundingRect().center().toPoint());
        click(to->getSlot(SlotPosition_t::LEFT, input)->sceneBoundingRect().center().toPoint());
    }
    // A closed modal dialog may leave no window active offscreen; a person clicks the window first.
    void key(int k, Qt::KeyboardModifiers m = {}) { pressOnWindow(*window, Qt::Key(k), m); }

    // Starts the shown program with the toolbar and waits for its end.
    int runToEnd()
    {
        QTest::mouseClick(window->toolbar()->startButton(), Qt::LeftButton);
        return TestWait::waitFor([this] { return !program()->running(); }) ? program()->getExitCode() : -1;
    }

    QTemporaryDir dir;
    QString fileName;
    std::unique_ptr<MainWindow> window;
    QPoint m_target;
};

TEST_F(PaletteJourney, BuiltWithTheMouseSavedReopenedRunAndCopied)
{
    ASSERT_EQ(window->currentSheet(), nullptr);
    Node* a = dragFromPalette("Generators", "Constant", {60, 60});
    ASSERT_NE(a, nullptr) << "the first drop makes a new program";
    Node* b = dragFromPalette("Generators", "Constant", {60, 204});
    Node* sum = dragFromPalette("Mathematics", "Addition", {204, 120});
    Node* greater = dragFromPalette("Mathematics", "Greater", {348, 120});
    Node* exit = dragFromPalette("Sequence control", "Exit A", {492, 120});
    ASSERT_TRUE(b && sum && greater && exit);
    EXPECT_EQ(program()->nodeList().size(), 5);
    EXPECT_EQ(exit->pos(), QPoint(492, 120));

    wire(a, sum, 0);
    wire(b, sum, 1);
    wire(sum, greater, 0);
    wire(greater, exit, 0);
    ASSERT_EQ(program()->nets().size(), 4);

    answerNextModal([this](QWidget* d) { chooseFile(d, fileName); });
    key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QFile::exists(fileName));
    QTest::mouseClick(window->centralArea()->findChild<ClosePushButton*>(), Qt::LeftButton);
    ASSERT_EQ(window->currentSheet(), nullptr);

    answerNextModal([this](QWidget* d) { chooseFile(d, fileName); });
    key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_NE(program(), nullptr);
    EXPECT_EQ(program()->nodeList().size(), 5);

    // A constant set to 2 in the constants table makes the sum greater than 0.
    auto* table = window->findChild<ConstView*>();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    const QRect cell = table->visualItemRect(table->item(0, 1));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "a double click edits the value";
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("2"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the table commits the typed text in a queued call
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("2"));
    EXPECT_EQ(runToEnd(), 1) << "ends through Exit A";

    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    key(Qt::Key_Delete);
    ASSERT_TRUE(program()->nodeList().isEmpty());
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(program()->nodeList().size(), 5);
    EXPECT_EQ(program()->nets().size(), 4);
    EXPECT_EQ(view()->selectedNodes().size(), 5);
    EXPECT_EQ(runToEnd(), 1) << "the copy runs too";
}

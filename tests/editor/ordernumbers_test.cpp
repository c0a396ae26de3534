// The order numbers the editor draws on the blocks, read off its painting, after the moves a
// person makes with the mouse and undoes and redoes with the keys.
#include "stateview.h"
#include "support/drawntext.h"
#include "support/shownwindowfixture.h"

#include "nodes/node/node.h"
#include "nodes/node/nodepixmap.h"
#include "sheet/state.h"

#include <QHash>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

class OrderNumbers : public ShownWindowFixture
{
protected:
    void SetUp() override
    {
        ShownWindowFixture::SetUp();
        for (const char* name : {"A", "B", "C", "D", "E"})
            names[block(6, {120 * int(names.size() + 1), 120})] = QString::fromLatin1(name);
    }

    Node* named(const QString& name) const { return names.key(name); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(view->viewport(), k, m); }
    void clickOn(Node* n, Qt::KeyboardModifiers m = {})
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, m, screen(centre(n)));
    }
    void drag(Node* n, QPoint to)
    {
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, screen(centre(n)));
        QTest::mouseMove(view->viewport(), screen(to));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, screen(to));
    }

    // The blocks in the order the program runs them, each with the number drawn on its icon ("-"
    // where none is): "E0 A1" says the run starts with E, which shows 0.
    std::string shownInRunOrder()
    {
        QHash<Node*, QString> drawn;
        for (const PaintedText& t : paintedTexts(*view->viewport())) {
            const QPointF at = view->mapToScene(t.area.center().toPoint());
            for (Node* n : state->partList()) {
                if (n->pixmapItem()->sceneBoundingRect().contains(at))
                    drawn[n] += t.text;
            }
        }
        QStringList shown;
        for (Node* n : state->partList())
            shown << names.value(n) + drawn.value(n, QStringLiteral("-"));
        return shown.join(u' ').toStdString();
    }

    QHash<Node*, QString> names;
};

// Whatever moved, and however, the numbers are 0 to 4 in the order the blocks run.
TEST_F(OrderNumbers, FollowTheRunOrderAfterEveryMoveUndoAndRedo)
{
    key(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(shownInRunOrder(), "A0 B1 C2 D3 E4");
    struct Step
    {
        const char* name;
        std::function<void()> act;
        const char* shown;
    };
    const Step steps[] = {
        {"the last to the left edge",
         [&] {
             drag(named("E"), {6, 120});
         },
         "E0 A1 B2 C3 D4"},
        {"back to the end",
         [&] {
             drag(named("E"), {600, 120});
         },
         "A0 B1 C2 D3 E4"},
        {"undo", [&] { key(Qt::Key_Z, Qt::ControlModifier); }, "E0 A1 B2 C3 D4"},
        {"undo again", [&] { key(Qt::Key_Z, Qt::ControlModifier); }, "A0 B1 C2 D3 E4"},
        {"redo", [&] { key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }, "E0 A1 B2 C3 D4"},
        {"two selected blocks to the left",
         [&] {
             clickOn(named("C"));
             clickOn(named("D"), Qt::ShiftModifier);
             drag(named("C"), {180, 120});
         },
         "E0 A1 C2 B3 D4"},
        {"undo of the two, one by one to the right", [&] { key(Qt::Key_Z, Qt::ControlModifier); }, "E0 A1 B2 C3 D4"},
        {"down, past nothing",
         [&] {
             drag(named("B"), {240, 240});
         },
         "E0 A1 B2 C3 D4"},
        {"hidden", [&] { key(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier); }, "E- A- B- C- D-"},
        {"shown again", [&] { key(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier); }, "E0 A1 B2 C3 D4"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(shownInRunOrder(), step.shown);
    }
}

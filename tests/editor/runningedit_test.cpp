// Editing a program while the program thread runs it: every wiring change the editor makes or
// undoes holds the locks the running cycle holds.
#include "support/editorfixture.h"

#include "blocks/vectorview.h"
#include "blocks/vectorviewdialog.h"
#include "blocks/vectorviewdialogdraw.h"
#include "core/customevents.h"
#include "nodedialog.h"
#include "sheet/dialoghost.h"
#include "support/waitfor.h"

#include <QElapsedTimer>
#include <QTableWidget>

#include <atomic>
#include <thread>

using RunningEdit = HiddenEditorTest;

TEST_F(RunningEdit, EditsAndUndoWhileTheProgramRuns)
{
    auto* a = static_cast<Const*>(constant({60, 60}));
    auto* b = static_cast<Const*>(constant({60, 204}));
    Node* m = math({354, 96});
    a->setValue(12);
    b->setValue(4);
    drawNet(out(a), {QPoint(204, 60)}, in(m, 0));
    State::initStateProcessor();
    state->start(nullptr);
    ASSERT_TRUE(state->running());
    const QPoint home = m->pos();
    auto netOf = [this](Slot* slot) {
        for (Net* net : state->nets()) {
            if (net->getOutputSlots().contains(slot))
                return net;
        }
        return static_cast<Net*>(nullptr);
    };
    QElapsedTimer t;
    t.start();
    for (int round = 0; round < 10 && t.elapsed() < 5000; ++round) {
        drawNet(out(b), {QPoint(204, 204)}, in(m, 1));
        ASSERT_NE(netOf(out(b)), nullptr);
        press(at(m));
        moveTo(at(m) + QPoint(0, 24));
        release(at(m));
        click(at(netOf(out(b))->lines().first()));
        view->removeSelectedItems();
        for (int i = 0; i < 3; ++i)
            state->undo();
        // A cycle runs between one round's edits and the next.
        const unsigned cycle = state->time();
        ASSERT_TRUE(TestWait::waitFor([&] { return state->time() > cycle; })) << "round " << round;
    }
    EXPECT_EQ(m->pos(), home);
    EXPECT_FALSE(in(m, 1)->isConnected());
    state->redo();
    state->stop();
    State::kill();
    EXPECT_EQ(state->nets().size(), 2);
    EXPECT_EQ(in(m, 1)->sourceSlot(), out(b));
    EXPECT_EQ(in(m, 0)->sourceSlot(), out(a));
}

// A worker posts to a block's dialog while the dialog opens and closes, and the constants table
// edits a value the running cycle writes.
TEST_F(RunningEdit, PostsToDialogsThatOpenAndClose)
{
    auto* c = static_cast<Const*>(constant({60, 60}));
    auto* m = static_cast<StateNode*>(add(15, {354, 96}));
    drawNet(out(c), {}, in(m, 0));
    State::initStateProcessor();
    state->start(nullptr);
    std::atomic<bool> done{false};
    std::thread poster([&] {
        while (!done.load())
            m->postToDialog(new NodeDialogUpdateEvent);
    });
    auto* table = dynamic_cast<QTableWidget*>(state->constView());
    ASSERT_NE(table, nullptr);
    for (int round = 0; round < 300; ++round) {
        m->showDialog(state->getDialogView(), false);
        QCoreApplication::processEvents();
        table->item(0, 1)->setText(QString::number(round));
        if (QWidget* d = m->dialog())
            d->close();
        QCoreApplication::processEvents();
    }
    done.store(true);
    poster.join();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state->stop();
    State::kill();
    EXPECT_EQ(c->value(), 299.0f);
    EXPECT_EQ(m->dialog(), nullptr);
    EXPECT_TRUE(state->getDialogView()->isEmpty());
}

// The running display posts an update every cycle to a dialog that opens and closes; each update
// draws the vectors the cycle copies, and the input count changes meanwhile. (The window stays
// hidden, so the dialog's page is not built: a drawing of the block stands in for it.)
TEST_F(RunningEdit, VectorDisplayHandsItsDialogOverBetweenThreads)
{
    auto* display = static_cast<VectorView*>(add(21, {354, 96}));
    VectorViewDialogDraw drawing(nullptr, display);
    drawing.resize(120, 120);
    State::initStateProcessor();
    state->start(nullptr);
    ASSERT_TRUE(state->running());
    int updates = 0;
    for (int round = 0; round < 100; ++round) {
        display->showDialog(state->getDialogView(), false);
        auto* d = dynamic_cast<VectorViewDialog*>(display->dialog());
        ASSERT_NE(d, nullptr);
        QObject::connect(d, &NodeDialog::updateCustomWidget, [&] {
            drawing.refreshPixmap();
            ++updates;
        });
        // The open dialog draws one cycle's update before the input count changes under it.
        const int before = updates;
        ASSERT_TRUE(TestWait::waitFor([&] { return updates > before; })) << "round " << round;
        display->setNumInputs(1 + round % 10);
        QCoreApplication::processEvents();
        d->close();
        QCoreApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state->stop();
    State::kill();
    EXPECT_GT(updates, 0);
    EXPECT_EQ(display->dialog(), nullptr);
    EXPECT_EQ(display->vectors().size(), 10u);
}

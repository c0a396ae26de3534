// The vector blocks' dialogs and the vector display, used through their widgets.
#include "support/editorfixture.h"

#include "blocks/vectorconst.h"
#include "blocks/vectorconstdialog.h"
#include "blocks/vectorview.h"
#include "blocks/vectorviewdialog.h"
#include "blocks/vectorviewdialogdraw.h"
#include "dialogview.h"
#include "nodedialog.h"
#include "scalewidget.h"

#include "nodes/slots/vectorslot.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

// Fixture for driving the dialogs as a user would: a test adds a block, opens its dialog, types or
// clicks in the widgets, and then compares what the fields show with what the block itself holds.
// The two may differ until Apply is pressed.
class VectorDialogs : public EditorTest
{
protected:
    // The dialog is fetched only after showDialog has run. The dynamic_cast gives null if the
    // block's dialog is of another type, so callers can assert on the result.
    template <typename Dialog>
    Dialog* open(StateNode* block)
    {
        block->showDialog(state->getDialogView(), false);
        return dynamic_cast<Dialog*>(block->dialog());
    }
    // Each call adds another block and points constant at it, so checks through constant after a
    // second call look at the newer block, not at the first dialog's.
    VectorConstDialog* constantDialog(const QMap<QString, QString>& params)
    {
        auto* block = static_cast<VectorConst*>(add(22, {390, 300}));
        block->setParams(params);
        constant = block;
        return open<VectorConstDialog>(block);
    }
    // Selecting everything first makes the keys replace the old text. Real key events are sent
    // because QLineEdit emits textEdited for typing but not for setText.
    static void type(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The tolerance absorbs rounding when a vector passes through polar form: length 5 at 53.1301
    // degrees comes back as 3 and 4 only approximately.
    static void expectVector(const Vector& v, float x, float y)
    {
        EXPECT_NEAR(v.getX(), x, 1e-4f);
        EXPECT_NEAR(v.getY(), y, 1e-4f);
    }

    VectorConst* constant = nullptr;
};

TEST_F(VectorDialogs, ConstantOpensInItsSystem)
{
    struct Case
    {
        QString system, label0, label1, value0, value1;
    };
    // The vector is (3, 4) throughout, so the polar fields follow from sqrt(9 + 16) = 5 and
    // atan2(4, 3) = 53.1301 degrees. System 7 shows the same fields as system 1.
    const Case cases[] = {
        {"0", "x:", "y:", "3", "4"},
        {"1", "Length", "Phi:", "5", "53.1301"},
        {"7", "Length", "Phi:", "5", "53.1301"},
    };
    for (const Case& c : cases) {
        VectorConstDialog* d = constantDialog({{"x", "3"}, {"y", "4"}, {"system", c.system}});
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->label0()->text(), c.label0) << c.system.toStdString();
        EXPECT_EQ(d->label1()->text(), c.label1);
        EXPECT_EQ(d->input0()->text(), c.value0);
        EXPECT_EQ(d->input1()->text(), c.value1);
        // Filling the fields while opening must not count as an edit, so both buttons start
        // disabled.
        EXPECT_FALSE(d->applyButton()->isEnabled());
        EXPECT_FALSE(d->cancelButton()->isEnabled());
    }
}

// Switching the system converts the fields only; Apply hands the vector over whole.
TEST_F(VectorDialogs, ConstantSwitchedToPolarKeepsTheVectorUntilApply)
{
    VectorConstDialog* d = constantDialog({{"x", "1"}, {"y", "0"}, {"system", "0"}});
    type(d->input0(), "3");
    type(d->input1(), "4");
    EXPECT_TRUE(d->applyButton()->isEnabled());
    // One step down the box goes from system 0 to polar. The block takes the new system at once,
    // and the typed 3 and 4 are converted to 5 and 53.1301.
    QTest::keyClick(d->systemBox(), Qt::Key_Down);
    EXPECT_EQ(constant->system(), VectorConst::POLAR);
    EXPECT_EQ(d->label0()->text(), "Length:");
    EXPECT_EQ(d->input0()->text(), "5");
    EXPECT_EQ(d->input1()->text(), "53.1301");
    // The block still holds the vector it was opened with, although the fields already describe
    // (3, 4).
    expectVector(constant->vector(), 1, 0);
    QTest::mouseClick(d->applyButton(), Qt::LeftButton);
    expectVector(constant->vector(), 3, 4);
    EXPECT_FALSE(d->applyButton()->isEnabled());
    EXPECT_TRUE(state->isEdited());
    QTest::keyClick(d->systemBox(), Qt::Key_Up);
    EXPECT_EQ(d->input0()->text(), "3");
    EXPECT_EQ(d->input1()->text(), "4");
}

TEST_F(VectorDialogs, ConstantRefusesTextAndCancelKeepsTheVector)
{
    VectorConstDialog* d = constantDialog({{"x", "2"}, {"y", "5"}, {"system", "0"}});
    // One refused and one valid field go into the same Apply: the first falls back to 2 while the
    // second is still taken, giving (2, -1).
    type(d->input0(), "abc");
    type(d->input1(), "-1");
    QTest::mouseClick(d->applyButton(), Qt::LeftButton);
    EXPECT_EQ(d->input0()->text(), "2") << "the last number comes back";
    expectVector(constant->vector(), 2, -1);
    EXPECT_FALSE(d->cancelButton()->isEnabled()) << "showing the number again is no edit";

    // Cancel ends the pending edit without rewriting the field: the 9 stays visible while the
    // block keeps (2, -1).
    type(d->input0(), "9");
    QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(d->applyButton()->isEnabled());
    EXPECT_EQ(d->input0()->text(), "9");
    expectVector(constant->vector(), 2, -1);

    // From here constant is the new block. A length of 10 would change its vector if Apply took
    // it.
    VectorConstDialog* other = constantDialog({{"x", "3"}, {"y", "4"}, {"system", "7"}});
    type(other->input0(), "10");
    QTest::mouseClick(other->applyButton(), Qt::LeftButton);
    SCOPED_TRACE("an unknown system applies nothing");
    expectVector(constant->vector(), 3, 4);
}

TEST_F(VectorDialogs, SubTypeBlocksShowTheirSelectorAndSumsTheirCount)
{
    for (unsigned short type : {23, 28, 24, 25}) {
        StateNode* block = add(type, {390, 300});
        auto* d = open<NodeDialog>(block);
        ASSERT_NE(d, nullptr) << type;
        EXPECT_NE(d->subTypeSelector(), nullptr) << type;
        EXPECT_EQ(d->buttonPages().size(), 3) << type;
    }
    StateNode* sum = add(24, {600, 300});
    auto* d = open<NodeDialog>(sum);
    auto* count = d->page(0)->findChild<QSpinBox*>();
    ASSERT_NE(count, nullptr);
    // The box limits the block to between 2 and 10 inputs. Setting 5 reaches the block without
    // Apply, and the scale page then has one row more than there are inputs, 6.
    EXPECT_EQ(count->minimum(), 2);
    EXPECT_EQ(count->maximum(), 10);
    count->setValue(5);
    EXPECT_EQ(sum->getDescriptor().numLeftSlots(), 5u);
    EXPECT_EQ(static_cast<ScaleWidget*>(d->page(1))->rowCount(), 6);
}

TEST(VectorViewDrawing, LineEndsFollowTheLongestVector)
{
    struct Case
    {
        QSize size;
        std::vector<Vector> vectors;
        QList<QPoint> ends; // relative to the origin
        QPoint origin;
    };
    const auto v = [](float x, float y) { return Vector(x, y, Vector::CARTESIAN); };
    // The expected ends fit a longest line of half the shorter side less 8: 92 for 200, 42 for
    // 100. Vectors are divided by the greatest length but never by less than 1, then truncated,
    // with y turned upwards: (3, 4) gives 55.2 and 73.6, so (55, -73), while (0.3, 0.4) stays
    // short at (27, -36). Components of 1e30 must not overflow when squared, and a NaN vector
    // collapses to the origin without spoiling the others.
    const Case cases[] = {
        {{200, 200}, {v(3, 4)}, {{55, -73}}, {100, 100}},
        {{200, 200}, {v(0.3f, 0.4f)}, {{27, -36}}, {100, 100}},
        {{200, 200}, {v(10, 0), v(0, 5)}, {{92, 0}, {0, -46}}, {100, 100}},
        {{300, 200}, {v(1, 0)}, {{92, 0}}, {100, 100}},
        {{100, 100}, {v(1, 1), v(0, 0)}, {{29, -29}, {0, 0}}, {50, 50}},
        {{100, 100}, {v(1e30f, 1e30f), v(NAN, 1)}, {{29, -29}, {0, 0}}, {50, 50}},
    };
    for (const Case& c : cases) {
        const QList<QLine> lines = VectorViewDialogDraw::lines(c.size, c.vectors);
        ASSERT_EQ(lines.size(), c.ends.size());
        for (int i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines.at(i).p1(), c.origin);
            EXPECT_EQ(lines.at(i).p2() - c.origin, c.ends.at(i)) << c.size.width() << " line " << i;
        }
    }
    // The axes reach 94 pixels from the origin, two more than the longest vector line, so their
    // tips stay visible.
    const QList<QLine> axes = VectorViewDialogDraw::axes({200, 200});
    EXPECT_EQ(axes.at(0), QLine(100, 100, 194, 100));
    EXPECT_EQ(axes.at(1), QLine(100, 100, 100, 6));
}

// The running block's cycles redraw the open display; the count box adds inputs at once.
TEST_F(VectorDialogs, DisplayDrawsTheCycleAndAddsInputs)
{
    auto* display = static_cast<VectorView*>(add(21, {390, 300}));
    display->setParams({{"background", "/nonexistent/picture.png"}});
    EXPECT_TRUE(display->background().isNull());
    auto* d = open<VectorViewDialog>(display);
    ASSERT_NE(d, nullptr);
    // The new size has to be laid out before the drawing's own size is used below.
    d->resize(240, 280);
    QCoreApplication::processEvents();
    VectorViewDialogDraw* draw = d->drawing();
    ASSERT_NE(draw, nullptr);

    auto* in0 = dynamic_cast<DataSlot*>(in(display, 0));
    in0->setScaleFunction(1);
    in0->setParameter(0, 3);
    in0->setParameter(1, 4);
    int updates = 0;
    QObject::connect(d, &NodeDialog::updateCustomWidget, [&updates] { ++updates; });
    state->reset();
    display->start();
    state->step();
    state->step();
    // Pending events run before the count is read; two steps must give two updates, not one merged
    // update.
    QCoreApplication::processEvents();
    EXPECT_EQ(updates, 2);
    // The expected line is computed from the drawing's actual size. Its midpoint is sampled
    // because all lines and axes meet at the origin.
    const QLine line = VectorViewDialogDraw::lines(draw->size(), display->vectors()).first();
    const QImage picture = draw->pixmap().toImage();
    EXPECT_EQ(picture.pixelColor(line.center()), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(VectorViewDialogDraw::axes(draw->size()).first().p2()), QColor(Qt::black));

    // The third input appears while the block is running, and its vector has the default value
    // before any further step.
    auto* count = d->page(0)->findChild<QSpinBox*>();
    count->setValue(3);
    EXPECT_EQ(display->getDescriptor().numLeftSlots(), 3u);
    ASSERT_EQ(display->vectors().size(), 3u);
    EXPECT_EQ(display->vectors().at(2), Vector());
    // The block keeps running after the dialog closes, so the step below shows that a closed
    // display gets no more updates.
    d->close();
    state->step();
    QCoreApplication::processEvents();
    EXPECT_EQ(updates, 2);
    display->stop();
}

// What a person types into a block dialog of a program shown in the main window: the keys stay
// with the focused widget of the dialog, and a number typed into a box applies once it is
// committed, never halfway through typing.
#include "dialogview.h"
#include "mainwindow.h"
#include "nodedialog.h"
#include "scalewidget.h"
#include "settingswidget.h"
#include "stateview.h"
#include "support/blockdialog.h"
#include "support/shownwindowfixture.h"

#include "blocks/siggen.h"
#include "blocks/siggendialog.h"
#include "blocks/slider.h"
#include "blocks/sliderdialog.h"
#include "blocks/vectorview.h"
#include "blocks/vectorviewdialog.h"
#include "blocktypetable.h"
#include "nodes/node/nodepixmap.h"
#include "nodes/slots/dataslot.h"
#include "nodes/statenode.h"
#include "sheet/state.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

class DialogInput : public ShownWindowFixture
{
protected:
    void clickOnCanvas(Node* n) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, screen(centre(n))); }
    // Opens the block's dialog by a double click, which also selects the block on the canvas.
    template <typename Dialog = NodeDialog>
    Dialog* openDialog(StateNode* n)
    {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, screen(centre(n)));
        return static_cast<Dialog*>(n->dialog());
    }
    // A key goes where the keyboard's keys go: to the widget that has the focus.
    static void press(Qt::Key key, Qt::KeyboardModifiers m = {})
    {
        QTest::keyClick(QApplication::focusWidget(), key, m);
    }
    // Replaces what a number box shows by typing, as a person does: select all, then the digits.
    static void typeInto(QAbstractSpinBox* box, const QString& digits)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        ASSERT_EQ(QApplication::focusWidget(), box);
        press(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), digits);
    }
};

// Right and Delete pressed on a focused widget of a dialog are that widget's: the selected blocks
// neither move nor go, whatever kind of widget holds the focus. The canvas acts on them again once
// it has the focus.
TEST_F(DialogInput, KeysStayWithTheFocusedDialogWidget)
{
    auto* gen = static_cast<Siggen*>(block(1, {300, 60}));
    auto* slider = static_cast<Slider*>(block(64, {420, 60}));
    StateNode* plain = block(15, {540, 60});
    auto* genDialog = openDialog<SiggenDialog>(gen);
    auto* sliderDialog = openDialog<SliderDialog>(slider);
    NodeDialog* plainDialog = openDialog(plain);
    ASSERT_NE(genDialog, nullptr);
    ASSERT_NE(sliderDialog, nullptr);
    ASSERT_NE(plainDialog, nullptr);
    auto* settings = static_cast<SettingsWidget*>(plainDialog->page(2));

    const struct
    {
        const char* kind;
        NodeDialog* dialog;
        int page;
        std::function<QWidget*()> widget;
    } cases[] = {
        {"slider", genDialog, 0, [&] { return genDialog->freqSlider(); }},
        {"spin box", sliderDialog, 0, [&] { return sliderDialog->maxBox(); }},
        {"combo box", genDialog, 0, [&] { return genDialog->subTypeSelector(); }},
        {"table", plainDialog, 1, [&] { return plainDialog->page(1); }},
        {"line edit", plainDialog, 2, [&] { return settings->nameEdit(); }},
        {"check box", plainDialog, 2, [&] { return settings->activeBox(); }},
        {"button", plainDialog, 2, [&] { return settings->findChild<QPushButton*>(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The dialog's block is the one selected, as after a person opened the dialog.
        clickOnCanvas(c.dialog->node());
        ASSERT_EQ(view->selectedNodes(), QList<Node*>{c.dialog->node()});
        QTest::mouseClick(c.dialog, Qt::LeftButton, {}, QPoint(40, 8)); // brought forward by its title
        showPage(c.dialog, c.page);
        ASSERT_EQ(c.dialog->currentPage(), c.page);
        QWidget* w = c.widget();
        ASSERT_NE(w, nullptr);
        if (auto* table = qobject_cast<ScaleWidget*>(w))
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0, 2)).center());
        else
            QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        if (QWidget* popup = QApplication::activePopupWidget()) // a combo box opens its list
            QTest::keyClick(popup, Qt::Key_Escape);
        ASSERT_TRUE(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));

        const QList<QPoint> before = {gen->pos(), slider->pos(), plain->pos()};
        for (Qt::Key key : {Qt::Key_Right, Qt::Key_Delete}) {
            press(key);
            const QList<QPoint> after = {gen->pos(), slider->pos(), plain->pos()};
            EXPECT_EQ(after, before) << QKeySequence(key).toString().toStdString();
            ASSERT_EQ(state->nodeList().size(), 3);
        }
    }
    EXPECT_EQ(gen->dialog(), genDialog);
    EXPECT_EQ(slider->dialog(), sliderDialog);
    EXPECT_EQ(plain->dialog(), plainDialog);

    clickOnCanvas(plain);
    const QPoint at = plain->pos();
    press(Qt::Key_Right);
    EXPECT_EQ(plain->pos(), at + QPoint(6, 0)) << "the canvas with the focus moves its selection";
}

// A focused slider of a dialog takes its keys itself: the arrows and the Home, End and Page keys
// set its position, which reaches the block.
TEST_F(DialogInput, AFocusedSliderStepsWithItsKeys)
{
    auto* gen = static_cast<Siggen*>(block(1, {300, 60}));
    auto* d = openDialog<SiggenDialog>(gen);
    ASSERT_NE(d, nullptr);
    QSlider* f = d->freqSlider();
    QTest::mouseClick(f, Qt::LeftButton, {}, f->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), f);
    const QPoint at = gen->pos();
    const struct
    {
        Qt::Key key;
        int value;
    } steps[] = {
        {Qt::Key_Home, 0},
        {Qt::Key_Right, 1},
        {Qt::Key_Up, 2},
        {Qt::Key_Left, 1},
        {Qt::Key_Down, 0},
        {Qt::Key_End, f->maximum()},
        {Qt::Key_PageDown, std::max(0, f->maximum() - f->pageStep())},
    };
    for (const auto& s : steps) {
        press(s.key);
        EXPECT_EQ(f->value(), s.value) << QKeySequence(s.key).toString().toStdString();
        EXPECT_EQ(gen->settings().freqIndex, unsigned(s.value));
    }
    press(Qt::Key_Delete);
    EXPECT_EQ(gen->pos(), at);
    EXPECT_EQ(state->nodeList().size(), 1);
    EXPECT_EQ(gen->dialog(), d);
}

// "10" typed into the vector display's input count keeps the three inputs there are with their
// scaling and adds seven; nothing changes before Enter.
TEST_F(DialogInput, ATypedCountAppliesOnEnterAndKeepsTheScaledInputs)
{
    auto* display = static_cast<VectorView*>(block(21, {300, 60}));
    ASSERT_EQ(display->setNumInputs(3), 3u);
    auto scaled = [display](unsigned input) {
        return dynamic_cast<DataSlot*>(display->getSlot(SlotPosition_t::LEFT, input));
    };
    for (unsigned input : {1u, 2u}) {
        scaled(input)->setScaleFunction(1);
        scaled(input)->setParameter(0, 2.5f + float(input));
    }
    auto* d = openDialog<VectorViewDialog>(display);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->countBox(), nullptr);

    typeInto(d->countBox(), QStringLiteral("10"));
    EXPECT_EQ(display->getDescriptor().numLeftSlots(), 3u) << "nothing applied while typing";
    press(Qt::Key_Return);
    ASSERT_EQ(display->getDescriptor().numLeftSlots(), 10u);
    for (unsigned input : {1u, 2u}) {
        SCOPED_TRACE(input + 1);
        ASSERT_NE(scaled(input), nullptr);
        EXPECT_EQ(scaled(input)->getScaleFunction(), 1u);
        EXPECT_FLOAT_EQ(scaled(input)->getParameter(0), 2.5f + float(input));
    }
    EXPECT_EQ(static_cast<ScaleWidget*>(d->page(1))->rowCount(), 10);
}

// 80 typed as the slider's upper end keeps the position 53, however the number is committed:
// with Enter or by leaving the box. A step with the arrow key applies at once.
TEST_F(DialogInput, ATypedUpperEndAppliesWhenCommittedAndKeepsThePosition)
{
    const struct
    {
        const char* commit;
        Qt::Key key;
    } commits[] = {{"Enter", Qt::Key_Return}, {"leaving the box", Qt::Key_Tab}};
    for (const auto& c : commits) {
        SCOPED_TRACE(c.commit);
        auto* slider = static_cast<Slider*>(block(64, {300, 60}));
        slider->setValue(53);
        auto* d = openDialog<SliderDialog>(slider);
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->maxBox(), nullptr);
        typeInto(d->maxBox(), QStringLiteral("80"));
        EXPECT_EQ(slider->maximum(), 100) << "nothing applied while typing";
        EXPECT_EQ(slider->value(), 53);
        press(c.key);
        EXPECT_EQ(slider->maximum(), 80);
        EXPECT_EQ(slider->value(), 53);
        EXPECT_EQ(d->slider()->maximum(), 80);
        EXPECT_EQ(d->slider()->value(), 53);

        QTest::mouseClick(d->maxBox(), Qt::LeftButton, {}, d->maxBox()->rect().center());
        press(Qt::Key_Up);
        EXPECT_EQ(slider->maximum(), 81) << "a step applies at once";
        d->close();
        state->removeNode(slider);
    }
}

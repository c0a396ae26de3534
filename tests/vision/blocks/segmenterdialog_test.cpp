// The segmenter's dialog: teaching a class on the frozen picture, and the list buttons.
#include "imageblockfixture.h"
#include "support/blockdialog.h"
#include "support/controls.h"
#include "support/onscreen.h"
#include "support/waitfor.h"

#include "kivdorubberband.h"
#include "kivwidget.h"
#include "segmenter.h"
#include "segmenterdialog.h"
#include "segmentviewdialog.h"
#include "sheet/projectfile.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

class SegmenterDialogTest : public ImageBlockTest
{
protected:
    void SetUp() override
    {
        ImageBlockTest::SetUp();
        block = addBlock<Segmenter>({100, 100});
        block->setParams({{"editSegmentsShown", "1"}});
        block->showDialog(state->getDialogView(), false);
        dialog = dynamic_cast<SegmenterDialog*>(block->dialog());
        QCoreApplication::processEvents();
    }
    // Shows a red frame in the viewer through the hand-over and freezes it.
    void showFrozenFrame()
    {
        dialog->setImageCopy(frame(220, 20, 20));
        QCoreApplication::processEvents();
        press(dialog->freezeButton());
        ASSERT_TRUE(dialog->freezeButton()->isChecked());
    }
    void drawRectangle()
    {
        if (!dialog->rectangleButton()->isChecked())
            press(dialog->rectangleButton());
        KIVWidget* viewer = dialog->viewer();
        const QPoint a = viewer->imageArea().topLeft() + QPoint(5, 5);
        QTest::mousePress(viewer, Qt::LeftButton, {}, a);
        QTest::mouseMove(viewer, a + QPoint(30, 30));
        QTest::mouseRelease(viewer, Qt::LeftButton, {}, a + QPoint(30, 30));
        viewer->repaint();
    }

    static void press(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void add() { press(dialog->addButton()); }
    void up() { press(dialog->upButton()); }
    void down() { press(dialog->downButton()); }
    void remove() { press(dialog->deleteButton()); }
    // A click on the class list's row; a double click opens the class's editor.
    void clickRow(int row)
    {
        QListWidget* list = dialog->classList();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void doubleClickRow(int row)
    {
        QListWidget* list = dialog->classList();
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at); // the first click of the two
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    Segmenter* block = nullptr;
    SegmenterDialog* dialog = nullptr;
};

TEST_F(SegmenterDialogTest, AddWithoutPictureOrSelectionChangesNothing)
{
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->editPanel()->isVisible()) << "the panel opens as it was saved";
    add();
    showFrozenFrame();
    add();
    EXPECT_EQ(block->classCount(), 0);
    EXPECT_EQ(block->takeClassNumber(), 1) << "the class number did not advance";
}

TEST_F(SegmenterDialogTest, TeachesClassesAndMovesThem)
{
    ASSERT_NE(dialog, nullptr);
    showFrozenFrame();
    drawRectangle();
    add();
    add();
    ASSERT_EQ(dialog->classList()->count(), 2);
    EXPECT_EQ(dialog->classList()->item(0)->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->classList()->item(1)->text(), QStringLiteral("2"));

    clickRow(0);
    EXPECT_FALSE(dialog->upButton()->isEnabled());
    EXPECT_TRUE(dialog->downButton()->isEnabled());
    up();
    EXPECT_EQ(dialog->classList()->item(0)->text(), QStringLiteral("1")) << "up on the first does nothing";
    down();
    EXPECT_EQ(dialog->classList()->item(1)->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog->classList()->currentRow(), 1) << "the moved class stays current";
    remove();
    EXPECT_EQ(block->classCount(), 1);
}

// The dialog sets no limit: classes beyond those the engine tells apart are still taken.
TEST_F(SegmenterDialogTest, AddTakesClassesBeyondTheEnginesLimit)
{
    ASSERT_NE(dialog, nullptr);
    showFrozenFrame();
    drawRectangle();
    for (unsigned i = 0; i <= kiv::maxColorClasses; ++i)
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    EXPECT_EQ(block->classCount(), int(kiv::maxColorClasses) + 1);
    EXPECT_EQ(dialog->classList()->count(), int(kiv::maxColorClasses) + 1);
    EXPECT_TRUE(dialog->addButton()->isEnabled());
}

// After every add, move and delete the new or moved class is the current entry (after a delete,
// the one that took the deleted one's place), and delete, up and down are enabled for exactly that
// entry: delete with any, up below the first, down above the last.
TEST_F(SegmenterDialogTest, ListButtonsFollowTheCurrentClass)
{
    ASSERT_NE(dialog, nullptr);
    showFrozenFrame();
    drawRectangle();
    struct Step
    {
        const char* button;
        QStringList names;
        int current;
        bool remove, up, down;
    };
    const Step steps[] = {
        {"->", {"1"}, 0, true, false, false},          {"->", {"1", "2"}, 1, true, true, false},
        {"->", {"1", "2", "3"}, 2, true, true, false}, {"U", {"1", "3", "2"}, 1, true, true, true},
        {"U", {"3", "1", "2"}, 0, true, false, true},  {"D", {"1", "3", "2"}, 1, true, true, true},
        {"D", {"1", "2", "3"}, 2, true, true, false},  {"<-", {"1", "2"}, 1, true, true, false},
        {"U", {"2", "1"}, 0, true, false, true},       {"<-", {"1"}, 0, true, false, false},
        {"<-", {}, -1, false, false, false},
    };
    const QMap<QString, QPushButton*> buttons{{"->", dialog->addButton()},
                                              {"<-", dialog->deleteButton()},
                                              {"U", dialog->upButton()},
                                              {"D", dialog->downButton()}};
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "step " << ++n << " \"" << step.button << "\"");
        QPushButton* button = buttons.value(step.button);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QStringList shown;
        for (int i = 0; i < dialog->classList()->count(); ++i)
            shown << dialog->classList()->item(i)->text();
        EXPECT_EQ(shown, step.names);
        EXPECT_EQ(dialog->classList()->currentRow(), step.current);
        EXPECT_EQ(dialog->deleteButton()->isEnabled(), step.remove);
        EXPECT_EQ(dialog->upButton()->isEnabled(), step.up);
        EXPECT_EQ(dialog->downButton()->isEnabled(), step.down);
    }
}

// The file keeps the classes: each change to them, in the list or in a class's editor, marks the
// program edited; freezing and showing the picture segmented do not.
TEST_F(SegmenterDialogTest, EveryChangeToTheClassesMarksTheProgramEdited)
{
    ASSERT_NE(dialog, nullptr);
    const auto editor = [this] { return dialog->classEditor(); };
    const struct
    {
        const char* step;
        std::function<void()> act;
        bool edits;
    } steps[] = {
        {"freeze", [this] { showFrozenFrame(); }, false},
        {"segmented view", [this] { press(dialog->segmentedViewButton()); }, false},
        {"add", [this] { drawRectangle(), add(); }, true},
        {"add again", [this] { add(); }, true},
        {"up", [this] { clickRow(1), up(); }, true},
        {"down", [this] { clickRow(0), down(); }, true},
        {"editor opened", [this] { doubleClickRow(0); }, false},
        {"editor: channel off", [&] { press(editor()->channelButton(0)); }, true},
        {"editor: channel on", [&] { press(editor()->channelButton(0)); }, true},
        {"editor: widened", [&] { press(editor()->plusButton(0)); }, true},
        {"editor: narrowed", [&] { press(editor()->minusButton(0)); }, true},
        {"editor: undone", [&] { press(editor()->undoButton(0)); }, true},
        {"delete", [this] { clickRow(1), remove(); }, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        state->clearEdited();
        s.act();
        EXPECT_EQ(state->isEdited(), s.edits);
    }
    EXPECT_EQ(block->classCount(), 1);
}

// The editor edits the class it opened with, wherever that class moves, and goes when the class
// or the segmenter's dialog goes.
TEST_F(SegmenterDialogTest, TheClassEditorStaysBoundToItsClass)
{
    ASSERT_NE(dialog, nullptr);
    showFrozenFrame();
    drawRectangle();
    for (int i = 0; i < 3; ++i)
        add();
    doubleClickRow(1);
    QPointer<SegmentViewDialog> editor = dialog->classEditor();
    ASSERT_TRUE(editor);
    EXPECT_FALSE(editor->isModal());
    EXPECT_TRUE(liesOnScreen(*editor));

    clickRow(0);
    down(); // class "2" moves to the top
    EXPECT_EQ(dialog->editedRow(), 0);
    clickRow(2);
    press(editor->channelButton(1));
    const Segmenter::ClassList classes = block->classes();
    EXPECT_EQ(classes.front().name(), "2");
    EXPECT_FALSE(classes.front().channelUsed(1)) << "the edit reached the bound class";
    EXPECT_TRUE(classes.back().channelUsed(1)) << "not the current one";

    clickRow(0);
    remove();
    EXPECT_FALSE(editor) << "deleting its class closes the editor";

    doubleClickRow(0);
    editor = dialog->classEditor();
    ASSERT_TRUE(editor);
    closeByBox(dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor) << "closing the segmenter's dialog closes the editor";
}

// A segmenter placed in the editor whose dialog a person opens with a double click and whose
// panel they open with ">>".
class SegmenterPanelTest : public ImageBlockTest
{
protected:
    SegmenterDialog* openPanel(Segmenter* block)
    {
        doubleClick(at(block));
        auto* dialog = dynamic_cast<SegmenterDialog*>(block->dialog());
        if (!dialog || !TestWait::waitFor([dialog] { return dialog->isVisible(); }))
            return nullptr;
        QTest::mouseClick(dialog->editButton(), Qt::LeftButton);
        return dialog->editPanel()->isVisible() ? dialog : nullptr;
    }
};

// At the dialog's default size the panel's column of buttons and its list lie whole inside every
// widget around them, which clips what it holds, and inside the part of the dialog that shows the
// page: the bottom of "D" was cut off.
TEST_F(SegmenterPanelTest, ANewSegmentersPanelShowsEveryButtonWhole)
{
    SegmenterDialog* dialog = openPanel(addBlock<Segmenter>({100, 100}));
    ASSERT_NE(dialog, nullptr);
    const QRect pageInDialog(NodeDialog::PAGEPOS,
                             dialog->size() - QSize(NodeDialog::FRAMEWIDTH, NodeDialog::FRAMEHEIGHT));
    const QList<QWidget*> controls{dialog->rectangleButton(), dialog->circleButton(), dialog->addButton(),
                                   dialog->deleteButton(),    dialog->upButton(),     dialog->downButton(),
                                   dialog->classList()};
    for (QWidget* control : controls) {
        SCOPED_TRACE(control->toolTip().isEmpty() ? "class list" : control->toolTip().toStdString());
        EXPECT_TRUE(control->isVisible());
        for (QWidget* around = control->parentWidget(); around != dialog; around = around->parentWidget()) {
            const QRect inside(control->mapTo(around, QPoint(0, 0)), control->size());
            EXPECT_TRUE(around->rect().contains(inside)) << "bottom " << inside.bottom() << " in " << around->height()
                                                         << " of " << around->metaObject()->className();
        }
        const QRect onDialog(control->mapTo(dialog, QPoint(0, 0)), control->size());
        EXPECT_TRUE(pageInDialog.contains(onDialog))
            << "bottom " << onDialog.bottom() << ", the shown page ends at " << pageInDialog.bottom();
    }
}

// The list keeps its width whatever the names; a name it cannot show whole shows as the tooltip
// of its row, as written: markup and "&" are characters of the name.
TEST_F(SegmenterPanelTest, AClassNameShowsWholeAndAsWrittenAsItsRowsTooltip)
{
    auto* block = addBlock<Segmenter>({100, 100});
    const std::string markup = "<b>x</b> <i>kursiv</i> <a href='x'>link</a> &amp; &";
    const std::string names[] = {markup, markup + std::string(ProjectFile::MAXNAME - markup.size(), 'M')};
    for (const std::string& name : names) {
        kiv::Segment named;
        named.setName(name);
        ASSERT_TRUE(block->appendClass(named));
    }
    ASSERT_TRUE(showWindow(host)) << "tooltips show in the active window";
    SegmenterDialog* dialog = openPanel(block);
    ASSERT_NE(dialog, nullptr);
    QListWidget* list = dialog->classList();
    ASSERT_EQ(list->count(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QRect row = list->visualItemRect(list->item(i));
        ASSERT_GT(row.right(), list->viewport()->width()) << "the list shows the name in part";
        EXPECT_EQ(toolTipAt(list->viewport(), QPoint(row.left() + 30, row.center().y()))
                      .remove(QLatin1Char('\n'))
                      .toStdString(),
                  names[i]);
    }
}

} // namespace

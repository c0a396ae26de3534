// Kiosk mode with the keyboard and the palette: a loaded program may be selected, but no edit of
// the Edit menu's keys or of a palette drop reaches it. The same steps without kiosk mode show
// that each of them does edit a program.
#include "support/windowfixture.h"

#include "category.h"
#include "clipboard.h"
#include "editorsetup.h"
#include "library.h"
#include "stateview.h"
#include "support/palettedrag.h"
#include "toolbutton.h"

#include "nodes/node/node.h"

#include <QDrag>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>

#include <functional>

namespace {

// What an edit would change: every block's place and the nets.
QStringList describe(StateBase* sheet)
{
    QStringList parts;
    for (Node* n : sheet->nodeList())
        parts << QStringLiteral("%1@%2,%3").arg(n->getId()).arg(n->pos().x()).arg(n->pos().y());
    parts.sort();
    parts << QStringLiteral("nets %1").arg(sheet->nets().size());
    return parts;
}

class KioskTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        installEditor();
        // A clipboard of the test's own: what it copies does not stay behind for later tests.
        StateBase::setClipboard(&clipboard);
        ASSERT_TRUE(dir.isValid());
        fileName = dir.filePath(QStringLiteral("maths.tsn"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESVIEW_EXAMPLES "/maths.tsn"), fileName));
        WindowFixture::SetUp();
        showWindow(QSize(1200, 900));
        ToolButton::setDragRunner([this](QDrag* drag) { carry(drag); });
    }
    void TearDown() override
    {
        ToolButton::setDragRunner({});
        TesView::isKiosk = false;
        WindowFixture::TearDown();
        removeEditor();
    }

    State* load(bool kiosk)
    {
        TesView::isKiosk = kiosk;
        EXPECT_EQ(window->load(fileName), 0);
        auto* program = static_cast<State*>(window->currentSheet());
        // Keys go to the window's shortcuts, not to a text field that happens to hold the focus.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        return program;
    }
    void close(State* program)
    {
        TesView::isKiosk = false;
        program->clearEdited();
        ASSERT_TRUE(window->removeState(program));
    }
    void keys(const QList<QKeyCombination>& combinations)
    {
        for (QKeyCombination k : combinations)
            QTest::keyClick(window.get(), k.key(), k.keyboardModifiers());
    }

    // Presses the palette's Division button and leaves it towards the middle of the sheet.
    void dropFromPalette()
    {
        for (QAbstractButton* tab : window->library()->toolBox()->findChildren<QAbstractButton*>()) {
            if (tab->text() == QLatin1String("Mathematics"))
                QTest::mouseClick(tab, Qt::LeftButton);
        }
        ToolButton* button = nullptr;
        for (Category* c : window->library()->categories()) {
            for (ToolButton* b : c->buttons()) {
                if (!button && b->text() == QLatin1String("Division"))
                    button = b;
            }
        }
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        PaletteDrag::pressAndLeave(button);
    }

    // Carries the drag onto the sheet as the toolkit would: enter, move and drop on the widget under
    // the pointer that takes drops (the toolkit passes them on to an enabled one).
    void carry(QDrag* drag)
    {
        auto* view = static_cast<StateView*>(window->currentSheet()->getStateView());
        const QPoint p = view->viewport()->mapTo(window.get(), view->viewport()->rect().center());
        QWidget* target = PaletteDrag::dropTargetAt(window.get(), p);
        ASSERT_NE(target, nullptr);
        const QPoint at = target->mapFrom(window.get(), p);
        QDragEnterEvent enter(at, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return;
        QDragMoveEvent move(at, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &move);
        QDropEvent drop(at, Qt::CopyAction, drag->mimeData(), Qt::LeftButton, {});
        QCoreApplication::sendEvent(target, &drop);
    }

    Clipboard clipboard;
    QTemporaryDir dir;
    QString fileName;
};

} // namespace

TEST_F(KioskTest, EditsNeverReachALoadedProgram)
{
    using K = QKeyCombination;
    const Qt::KeyboardModifier ctrl = Qt::ControlModifier;
    // A step in the undo history, as moving a block leaves one.
    const auto moveABlock = [](State* program) {
        Node* block = program->nodeList().first();
        program->startUndoRecording();
        program->moveNode(block, block->pos() + QPoint(48, 0));
        program->stopUndoRecording();
        program->clearEdited();
    };
    const struct
    {
        const char* edit;
        std::function<void(State*)> before;
        std::function<void()> make;
    } edits[] = {
        {"Del",
         {},
         [this] {
             keys({K(ctrl, Qt::Key_A), K(Qt::Key_Delete)});
         }},
        {"arrows",
         {},
         [this] {
             keys({K(ctrl, Qt::Key_A), K(Qt::Key_Right), K(Qt::Key_Down)});
         }},
        {"cut",
         {},
         [this] {
             keys({K(ctrl, Qt::Key_A), K(ctrl, Qt::Key_X)});
         }},
        {"paste",
         {},
         [this] {
             keys({K(ctrl, Qt::Key_A), K(ctrl, Qt::Key_C), K(ctrl, Qt::Key_V)});
         }},
        {"undo", moveABlock, [this] { keys({K(ctrl, Qt::Key_Z)}); }},
        {"palette drop", {}, [this] { dropFromPalette(); }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.edit);
        for (bool kiosk : {true, false}) {
            SCOPED_TRACE(kiosk ? "kiosk" : "editable");
            State* program = load(kiosk);
            ASSERT_NE(program, nullptr);
            if (e.before)
                e.before(program);
            const QStringList before = describe(program);
            e.make();
            EXPECT_EQ(describe(program) == before, kiosk) << describe(program).join(' ').toStdString();
            EXPECT_EQ(program->isEdited(), !kiosk);
            close(program);
        }
    }
}

TEST_F(KioskTest, SelectAllStillSelects)
{
    State* program = load(true);
    ASSERT_NE(program, nullptr);
    QTest::keyClick(window.get(), Qt::Key_A, Qt::ControlModifier);
    auto* view = static_cast<StateView*>(program->getStateView());
    EXPECT_EQ(view->selectedNodes().size(), program->nodeList().size());
    close(program);
}

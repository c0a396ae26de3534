// Every block dialog whole and inside its area: on each page and with each panel, at the area's far
// corner and at the smallest size its grip allows, and a dialog of any size dragged to the area's
// edges and corners, saved and opened again.
#include "support/blockdialog.h"
#include "support/editorfixture.h"

#include "blocks/scope/channelpushbutton.h"
#include "blocks/scope/scopedialog.h"
#include "dialogclosebox.h"
#include "dialogpagebutton.h"
#include "dialogview.h"
#include "segmenterdialog.h"
#include "sheet/consttable.h"
#include "sheet/projectfile.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayoutItem>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

namespace {

const QRect area(0, 0, DialogView::CONTENTSIZE, DialogView::CONTENTSIZE);

std::string describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// What a person takes as one control; a widget of none of these kinds is one when nothing shows in it.
bool isControl(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QLabel*>(w)
        || qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
        || qobject_cast<const QProgressBar*>(w);
}

void gatherControls(QWidget* parent, const QWidget* dialog, QList<QWidget*>* controls)
{
    for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() || !child->isVisibleTo(dialog))
            continue;
        // The frame's own buttons are the parts the controls must keep clear of.
        if (qobject_cast<DialogPageButton*>(child) || qobject_cast<DialogCloseBox*>(child))
            continue;
        const qsizetype before = controls->size();
        if (!isControl(child))
            gatherControls(child, dialog, controls);
        if (controls->size() == before)
            controls->append(child);
    }
}

// The visible controls of the dialog, not their own parts (a spin box's field, a list's scroll bar).
QList<QWidget*> controlsOf(NodeDialog* dialog)
{
    QList<QWidget*> controls;
    gatherControls(dialog, dialog, &controls);
    return controls;
}

std::string nameOf(const QWidget* w)
{
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    else if (const auto* label = qobject_cast<const QLabel*>(w))
        text = label->text();
    return QStringLiteral("%1 \"%2\" %3").arg(w->metaObject()->className(), text, w->objectName()).toStdString();
}

QRect inDialog(const QWidget* w, const NodeDialog* dialog)
{
    return QRect(w->mapTo(dialog, QPoint(0, 0)), w->size());
}

// Each control shows whole: no parent cuts it, it has the least size its text or content needs,
// and no other control, no page button and no part of the title bar lies over it. The dialog
// stands wholly inside its area.
void expectWhole(NodeDialog* dialog)
{
    EXPECT_TRUE(area.contains(dialog->geometry())) << "dialog at " << describe(dialog->geometry());
    const QRect frame = dialog->rect();
    EXPECT_TRUE(frame.contains(dialog->closeRect())) << "close box " << describe(dialog->closeRect());
    QList<QRect> parts{dialog->titleRect(), dialog->closeRect()};
    for (int place = 0; place < dialog->buttonPages().size(); ++place) {
        const QRect button = dialog->pageButtonRect(place);
        EXPECT_TRUE(frame.contains(button) && !button.intersects(dialog->gripRect()))
            << "page button " << place + 1 << " at " << describe(button) << " in " << describe(frame);
        parts << button;
    }
    const QList<QWidget*> controls = controlsOf(dialog);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget* c = controls.at(i);
        const QRect r = inDialog(c, dialog);
        for (const QWidget* a = c->parentWidget(); a != dialog; a = a->parentWidget())
            EXPECT_TRUE(inDialog(a, dialog).contains(r)) << nameOf(c) << " at " << describe(r) << " cut by "
                                                         << nameOf(a) << " at " << describe(inDialog(a, dialog));
        EXPECT_TRUE(frame.contains(r)) << nameOf(c) << " at " << describe(r);
        // The least size a layout gives it: its size policy, minimum and maximum weighed as layouts do.
        const QSize least = QWidgetItem(const_cast<QWidget*>(c)).minimumSize();
        EXPECT_TRUE(c->width() >= least.width() && c->height() >= least.height())
            << nameOf(c) << " is " << c->width() << "x" << c->height() << ", needs " << least.width() << "x"
            << least.height();
        for (const QRect& part : parts)
            EXPECT_FALSE(r.intersects(part))
                << nameOf(c) << " at " << describe(r) << " over the frame at " << describe(part);
        for (qsizetype j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(r.intersects(inDialog(controls.at(j), dialog)))
                << nameOf(c) << " at " << describe(r) << " over " << nameOf(controls.at(j)) << " at "
                << describe(inDialog(controls.at(j), dialog));
    }
}

// The buttons that open a panel beside a dialog's page.
QList<QAbstractButton*> panelButtons(NodeDialog* dialog)
{
    if (auto* scope = qobject_cast<ScopeDialog*>(dialog))
        return {scope->channelButton(0), scope->channelButton(1), scope->channelButton(2), scope->timeButton()};
    if (auto* segmenter = qobject_cast<SegmenterDialog*>(dialog))
        return {segmenter->editButton()};
    return {};
}

} // namespace

class DialogBoundsTest : public EditorTest
{
protected:
    // A drag by the title bar over (dx, dy), as far as the area lets the dialog go.
    static void dragTitleBy(NodeDialog* d, QPoint by)
    {
        const QPoint title(40, 8);
        QTest::mousePress(d, Qt::LeftButton, {}, title);
        QTest::mouseMove(d, title + by);
        QTest::mouseRelease(d, Qt::LeftButton, {}, title + by);
    }
    static void toFarCorner(NodeDialog* d) { dragTitleBy(d, QPoint(5000, 5000)); }
    // The grip dragged up and left past the title bar: the dialog as small as the grip takes it.
    static void shrinkByGrip(NodeDialog* d)
    {
        QTest::mousePress(d, Qt::LeftButton, {}, d->gripRect().center());
        QTest::mouseMove(d, QPoint(1, 1));
        QTest::mouseRelease(d, Qt::LeftButton, {}, QPoint(1, 1));
    }
    // The dialog whole as it opened at the far corner, then as small as the grip takes it.
    static void expectWholeAtCornerAndSmallest(NodeDialog* d, const char* after)
    {
        {
            SCOPED_TRACE(std::string(after) + ", at the far corner");
            expectWhole(d);
        }
        shrinkByGrip(d);
        SCOPED_TRACE(std::string(after) + ", shrunk by the grip");
        expectWhole(d);
    }
};

// Each page is shown and each panel opened while the dialog stands in the area's far corner, where
// a page or panel that grows the dialog must move it back in, and then the grip takes it down as
// far as it goes.
TEST_F(DialogBoundsTest, EveryPageAndPanelOfEveryBlockDialogShowsWhole)
{
    for (const BlockTypeRow& row : blockTypeTable()) {
        if (row.kind != BlockTypeRow::FunctionBlock)
            continue;
        const NodeDescriptor type = row.descriptor();
        for (unsigned sub = 0; sub < std::max(1u, type.numSubTypes()); ++sub) {
            SCOPED_TRACE(row.className() + " sub-type " + std::to_string(sub));
            StateNode* n = add(row.mainType(), {390, 300});
            ASSERT_NE(n, nullptr);
            n->setSubType(static_cast<unsigned short>(sub));
            doubleClick(at(n));
            auto* d = qobject_cast<NodeDialog*>(n->dialog());
            if (!d) {
                EXPECT_NE(dynamic_cast<ConstantBlock*>(n), nullptr)
                    << "only a constant, edited in the table beside the dialogs, opens none";
                state->removeNode(n);
                continue;
            }
            ASSERT_TRUE(TestWait::waitFor([d] { return d->isVisible(); }));
            for (int page : d->buttonPages()) {
                const std::string shown = "page " + std::to_string(d->buttonPages().indexOf(page) + 1);
                toFarCorner(d);
                showPage(d, page);
                ASSERT_EQ(d->currentPage(), page);
                expectWholeAtCornerAndSmallest(d, shown.c_str());
                if (page != 0)
                    continue;
                for (QAbstractButton* button : panelButtons(d)) {
                    const std::string panel = shown + ", panel of " + nameOf(button);
                    toFarCorner(d);
                    QTest::mouseClick(button, Qt::LeftButton);
                    expectWholeAtCornerAndSmallest(d, (panel + " open").c_str());
                    toFarCorner(d);
                    QTest::mouseClick(button, Qt::LeftButton);
                    expectWholeAtCornerAndSmallest(d, (panel + " closed").c_str());
                }
            }
            d->close();
            state->removeNode(n);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The scope with all its panels open at once, the widest page a dialog has.
TEST_F(DialogBoundsTest, TheScopeWithEveryPanelOpenShowsWhole)
{
    StateNode* n = add(2, {390, 300});
    doubleClick(at(n));
    auto* d = qobject_cast<ScopeDialog*>(n->dialog());
    ASSERT_NE(d, nullptr);
    for (QAbstractButton* button : panelButtons(d)) {
        toFarCorner(d);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    ASSERT_EQ(d->timeButton()->text(), QStringLiteral("Time <<"));
    expectWholeAtCornerAndSmallest(d, "every panel open");
}

// A dialog whose size is no multiple of the grid (from a file, say) dragged by its title bar past
// each edge and corner stops wholly inside the area, on the grid; the file keeps that place, and
// opening and saving it again keeps it too.
TEST_F(DialogBoundsTest, AnOddSizedDialogDraggedToEachEdgeStaysInsideAndLoadsAsSaved)
{
    const int far = 5000;
    const struct
    {
        const char* towards;
        QPoint by;
    } drags[] = {
        {"right", {far, 0}},          {"bottom", {0, far}},         {"left", {-far, 0}},
        {"top", {0, -far}},           {"bottom right", {far, far}}, {"top right", {far, -far}},
        {"bottom left", {-far, far}}, {"top left", {-far, -far}},
    };
    Node* m = math({390, 90});
    doubleClick(at(m));
    const QRegularExpression dialogElement(QStringLiteral("<dialog [^>]*/>"));
    const QString saved = QString::fromUtf8(state->toXml());
    ASSERT_TRUE(dialogElement.match(saved).hasMatch());
    const QString odd = QString(saved).replace(
        dialogElement, QStringLiteral("<dialog x=\"800\" y=\"800\" width=\"327\" height=\"227\"/>"));
    // The program of the file shown in a window of its own, and its dialog.
    const auto show = [&](State& program, QWidget& window, const QString& xml) -> NodeDialog* {
        ProjectFile file = ProjectFile::fromBytes(xml.toUtf8());
        if (!program.load(file.root()) || !showProgram(program, window))
            return nullptr;
        return qobject_cast<NodeDialog*>(static_cast<StateNode*>(program.findNode(m->getId()))->dialog());
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.towards);
        State program(2);
        QWidget window;
        NodeDialog* d = show(program, window, odd);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->geometry(), QRect(800, 800, 327, 227));
        dragTitleBy(d, drag.by);
        const QRect placed = d->geometry();
        EXPECT_TRUE(area.contains(placed)) << describe(placed);
        EXPECT_EQ(placed.size(), QSize(327, 227));
        EXPECT_EQ(placed.x() % 20, 0) << describe(placed);
        EXPECT_EQ(placed.y() % 20, 0) << describe(placed);
        // As near to the edge as the grid lets it stand.
        const QPoint gap(drag.by.x() > 0 ? area.right() - placed.right() : placed.x(),
                         drag.by.y() > 0 ? area.bottom() - placed.bottom() : placed.y());
        if (drag.by.x() != 0) {
            EXPECT_LT(gap.x(), 20) << describe(placed);
        }
        if (drag.by.y() != 0) {
            EXPECT_LT(gap.y(), 20) << describe(placed);
        }

        const QString written = QString::fromUtf8(program.toXml());
        State reopened(3);
        QWidget window2;
        NodeDialog* again = show(reopened, window2, written);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->geometry(), placed) << describe(again->geometry());
        EXPECT_EQ(dialogElement.match(QString::fromUtf8(reopened.toXml())).captured(),
                  dialogElement.match(written).captured());
    }
}

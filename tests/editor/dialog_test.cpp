// The block dialogs in a program's dialog area: placing, the ghost frame, the frame's pages and
// press regions, update events, blinking, and dialogs kept in the saved file.
#include "support/editorfixture.h"

#include "customwidget.h"
#include "dialogview.h"
#include "nodedialog.h"
#include "scalewidget.h"

#include "core/customevents.h"
#include "sheet/projectfile.h"
#include "support/controls.h"
#include "support/drawntext.h"
#include "support/waitfor.h"

#include <QComboBox>
#include <QFrame>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

class DialogTest : public EditorTest
{
protected:
    DialogView* dialogs() { return static_cast<DialogView*>(state->getDialogView()); }
    NodeDialog* open(StateNode* node, QList<int> pages)
    {
        auto* d = new NodeDialog(dialogs(), node, pages);
        d->show();
        return d;
    }
    NodeDialog* openByDoubleClick(Node* node)
    {
        doubleClick(at(node));
        return static_cast<NodeDialog*>(static_cast<StateNode*>(node)->dialog());
    }
    void pressDialog(NodeDialog* d, QPoint p) { QTest::mousePress(d, Qt::LeftButton, {}, p); }
};

TEST_F(DialogTest, ResizeChildSnapsToTheGrid)
{
    struct Case
    {
        QSize asked;
        bool snapUp;
        QSize result;
    };
    const Case cases[] = {
        {{130, 75}, false, {140, 80}}, {{130, 75}, true, {140, 80}}, {{121, 61}, true, {140, 80}},
        {{121, 61}, false, {120, 60}}, {{140, 80}, true, {140, 80}}, {{129, 69}, false, {120, 60}},
    };
    QWidget plain(dialogs()->contents());
    for (const Case& c : cases) {
        dialogs()->resizeChild(&plain, c.asked.width(), c.asked.height(), c.snapUp);
        EXPECT_EQ(plain.size(), c.result) << c.asked.width() << "x" << c.asked.height() << " up " << c.snapUp;
    }
    NodeDialog* d = open(math({390, 90}), {1, 2});
    dialogs()->resizeChild(d, 10, 10, false);
    EXPECT_EQ(d->size(), d->minimumSize()) << "never below the minimum";
}

TEST_F(DialogTest, GhostFrameIsClampedAndSnapped)
{
    NodeDialog* d = open(math({390, 90}), {1, 2});
    d->setMinimumSize(120, 60);
    d->resize(120, 60);
    struct Case
    {
        QPoint dialogAt, pointer, ghost;
    };
    const int far = DialogView::CONTENTSIZE;
    const Case cases[] = {
        {{0, 0}, {39, 39}, {20, 20}},       // a move of 29 snaps back to 20
        {{0, 0}, {40, 40}, {40, 40}},       // one of 30 snaps on to 40
        {{100, 100}, {-500, -500}, {0, 0}}, // held at the top-left border
        {{1800, 1900}, {900, 900}, {far - 120, far - 60}},
    };
    for (const Case& c : cases) {
        d->move(c.dialogAt);
        dialogs()->showGhostWindow(d, c.pointer.x(), c.pointer.y(), 10, 10);
        EXPECT_TRUE(dialogs()->ghost()->isVisible());
        EXPECT_EQ(dialogs()->ghost()->pos(), c.ghost) << c.pointer.x();
        EXPECT_EQ(dialogs()->ghost()->size(), d->size());
        EXPECT_EQ(d->pos(), c.dialogAt) << "the dialog waits for the release";
    }
    dialogs()->move(d);
    EXPECT_EQ(d->pos(), QPoint(far - 120, far - 60));
    EXPECT_FALSE(dialogs()->ghost()->isVisible());
}

TEST_F(DialogTest, AreaListsPlacesAndScrollsToItsDialogs)
{
    EXPECT_TRUE(dialogs()->isEmpty());
    QWidget stranger;
    EXPECT_EQ(dialogs()->childPos(&stranger), QPoint(-1, -1));
    EXPECT_EQ(dialogs()->childSize(&stranger), QSize(-1, -1));
    dialogs()->horizontalScrollBar()->setValue(600);
    NodeDialog* d = open(math({390, 90}), {1, 2});
    EXPECT_EQ(dialogs()->childPos(d), QPoint(0, 0));
    EXPECT_EQ(dialogs()->horizontalScrollBar()->value(), 0) << "scrolled back to the new dialog";
    d->move(40, 20);
    dialogs()->ensureVisible(d);
    EXPECT_EQ(dialogs()->horizontalScrollBar()->value(), 0) << "entirely in view: no scrolling";
    // Far enough right to leave the view, near enough to the end to be centred without a clamp.
    d->move(1300, 20);
    dialogs()->ensureVisible(d);
    EXPECT_EQ(dialogs()->horizontalScrollBar()->value(), 1300 + d->width() / 2 - dialogs()->viewport()->width() / 2);
    open(constant({60, 60}), {1, 2});
    dialogs()->closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogs()->isEmpty());
}

TEST_F(DialogTest, PageListsGiveTheirButtonsAndFirstPage)
{
    struct Case
    {
        QList<int> pages;
        QList<int> buttons;
        int first;
        bool selector;
    };
    const Case cases[] = {{{}, {0, 1, 2}, 0, true}, {{2, 1}, {1, 2}, 1, false}, {{0}, {0}, 0, true}};
    for (const Case& c : cases) {
        NodeDialog* d = open(math({390, 90}), c.pages);
        EXPECT_EQ(d->buttonPages(), c.buttons);
        EXPECT_EQ(d->currentPage(), c.first);
        EXPECT_EQ(d->subTypeSelector() != nullptr, c.selector);
        EXPECT_TRUE(d->page(c.first)->isVisible());
        EXPECT_EQ(d->page(c.first)->size(), d->size() - QSize(20, 25));
        EXPECT_EQ(d->width() % 20, 0);
        EXPECT_EQ(d->height() % 20, 0);
        d->close();
    }
}

// A dialog with the scaling and settings pages only opens at the scaling table's size: every column
// whole and no scroll bar, as the Counter's table shows after a page switch. A switch to the
// settings page and back brings the table's size back.
TEST_F(DialogTest, TheScalingPageOpensAtItsSize)
{
    const struct
    {
        const char* block;
        unsigned short type;
    } blocks[] = {
        {"RS", 51},      {"Time", 41},         {"Bumper", 4},         {"Omnidrive", 18},     {"Odometry", 63},
        {"Gripper", 61}, {"Power output", 56}, {"Encoder input", 62}, {"Vector*Vector", 46}, {"Counter", 5},
    };
    for (const auto& b : blocks) {
        SCOPED_TRACE(b.block);
        StateNode* n = add(b.type, {390, 300});
        NodeDialog* d = openByDoubleClick(n);
        ASSERT_NE(d, nullptr);
        auto* table = static_cast<ScaleWidget*>(d->page(1));
        ASSERT_NE(table, nullptr);
        const auto expectWhole = [&](const char* when) {
            SCOPED_TRACE(when);
            const QSize whole = table->preferredSize();
            EXPECT_EQ(table->size(), d->size() - QSize(20, 25));
            EXPECT_GE(table->width(), whole.width());
            EXPECT_GE(table->height(), whole.height());
            EXPECT_LT(d->width(), whole.width() + 20 + 20) << "no wider than the next grid step";
            EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(table->verticalScrollBar()->isVisible());
            const int lastColumn = table->columnCount() - 1;
            EXPECT_LE(table->columnViewportPosition(lastColumn) + table->columnWidth(lastColumn),
                      table->viewport()->width());
        };
        if (d->currentPage() == 1)
            expectWhole("opened");
        const QList<int> pages = d->buttonPages();
        for (int page : {2, 1})
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(8, 26 + 12 * int(pages.indexOf(page))));
        ASSERT_EQ(d->currentPage(), 1);
        expectWhole("after the settings page");
        d->close();
        state->removeNode(n);
    }
}

TEST_F(DialogTest, PressRegionsAtTheirEdgePixels)
{
    NodeDialog* d = open(math({390, 90}), {});
    d->resize(200, 200);
    struct Case
    {
        QPoint p;
        NodeDialog::Region region;
    };
    const Case cases[] = {
        {{187, 5}, NodeDialog::CLOSEBOX},    {{197, 15}, NodeDialog::CLOSEBOX},  {{198, 10}, NodeDialog::MOVEBAND},
        {{3, 21}, NodeDialog::PAGEBUTTON},   {{12, 54}, NodeDialog::PAGEBUTTON}, {{60, 16}, NodeDialog::MOVEBAND},
        {{60, 17}, NodeDialog::ELSEWHERE},   {{194, 194}, NodeDialog::GRIP},     {{199, 199}, NodeDialog::GRIP},
        {{193, 196}, NodeDialog::ELSEWHERE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d->regionAt(c.p), c.region) << c.p.x() << "," << c.p.y();

    pressDialog(d, {12, 54});
    EXPECT_EQ(d->currentPage(), 2) << "the third button";
    d->resize(200, 200);
    pressDialog(d, {60, 16});
    EXPECT_EQ(d->mouseMode(), NodeDialog::MOVING);
    QTest::mouseRelease(d, Qt::LeftButton, {}, {60, 16});
    pressDialog(d, {194, 194});
    EXPECT_EQ(d->mouseMode(), NodeDialog::RESIZING);
    QTest::mouseMove(d, {131, 75});
    EXPECT_EQ(d->size(), QSize(140, 80).expandedTo(d->minimumSize()));
    QTest::mouseRelease(d, Qt::LeftButton, {}, {131, 75});
    QPointer<NodeDialog> alive(d);
    pressDialog(d, d->closeRect().topLeft());
    EXPECT_TRUE(d->isClosing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(DialogTest, MovingByTheTitleBarLandsOnTheGrid)
{
    NodeDialog* d = open(math({390, 90}), {1, 2});
    state->clearEdited();
    pressDialog(d, {50, 8});
    QTest::mouseMove(d, {50 + 47, 8 + 33});
    EXPECT_TRUE(state->isEdited());
    QTest::mouseRelease(d, Qt::LeftButton, {}, {97, 41});
    EXPECT_EQ(d->pos(), QPoint(40, 40));
}

TEST_F(DialogTest, UpdateEventsAreGated)
{
    StateNode* m = math({390, 90});
    auto* early = new NodeDialog(dialogs(), m, {});
    QSignalSpy earlySpy(early, &NodeDialog::updateCustomWidget);
    QCoreApplication::sendEvent(early, new NodeDialogUpdateEvent(7));
    EXPECT_EQ(earlySpy.size(), 1) << "before the first show it still emits";
    EXPECT_EQ(earlySpy.first().first().toInt(), 7);
    EXPECT_EQ(early->page(0), nullptr);
    early->show();

    NodeDialog* plain = open(constant({60, 60}), {1, 2});
    QSignalSpy plainSpy(plain, &NodeDialog::updateCustomWidget);
    NodeDialogUpdateEvent update;
    QCoreApplication::sendEvent(plain, &update);
    EXPECT_EQ(plainSpy.size(), 0) << "no page 0";

    QSignalSpy spy(early, &NodeDialog::updateCustomWidget);
    early->close();
    QCoreApplication::sendEvent(early, &update);
    EXPECT_EQ(spy.size(), 0) << "closing";
}

TEST_F(DialogTest, AttentionBlinksFourTimesAndStops)
{
    NodeDialog* d = open(math({390, 90}), {1, 2});
    d->setAttention();
    auto* timer = d->findChild<QTimer*>();
    ASSERT_TRUE(timer && timer->isActive());
    EXPECT_EQ(timer->interval(), NodeDialog::BLINKPERIOD);
    QList<bool> seen;
    for (int tick = 0; tick < 5; ++tick) {
        QMetaObject::invokeMethod(d, "attentionTimerTimeout");
        seen << d->isSelected();
    }
    EXPECT_EQ(seen, QList<bool>({true, false, true, false, false}));
    EXPECT_FALSE(timer->isActive());
}

TEST_F(DialogTest, SubTypeChoiceReachesTheBlock)
{
    StateNode* m = math({390, 90});
    NodeDialog* d = open(m, {});
    QSignalSpy spy(d, &NodeDialog::subTypeChanged);
    chooseItem(d->subTypeSelector(), d->subTypeSelector()->itemText(1));
    EXPECT_EQ(m->getDescriptor().getSubType(), 1);
    EXPECT_EQ(spy.size(), 1);
}

TEST_F(DialogTest, OpeningAndClosingMarkTheProgramEdited)
{
    Node* m = math({390, 90});
    state->clearEdited();
    NodeDialog* d = openByDoubleClick(m);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(state->isEdited());
    EXPECT_EQ(d->buttonPages(), QList<int>({0, 1, 2}));
    state->clearEdited();
    d->close();
    EXPECT_TRUE(state->isEdited());
    EXPECT_EQ(static_cast<StateNode*>(m)->dialog(), nullptr);
    EXPECT_TRUE(dialogs()->isEmpty());
}

TEST_F(DialogTest, DialogsReopenWhereTheyWereSaved)
{
    Node* m = math({390, 90});
    Node* quiet = math({390, 300});
    NodeDialog* d = openByDoubleClick(m);
    d->move(200, 120);
    d->resize(500, 220);
    const QByteArray saved = state->toXml();
    ProjectFile file = ProjectFile::fromBytes(saved);
    State copy(2);
    ASSERT_TRUE(copy.load(file.root()));
    QWidget host2;
    copy.createView(&host2)->resize(1000, 1200);
    copy.postCreate();
    auto* again = static_cast<StateNode*>(copy.findNode(m->getId()));
    QWidget* reopened = again->dialog();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(copy.getDialogView()->childPos(reopened), QPoint(200, 120));
    EXPECT_EQ(copy.getDialogView()->childSize(reopened), QSize(500, 220));
    EXPECT_EQ(static_cast<StateNode*>(copy.findNode(quiet->getId()))->dialog(), nullptr);
}

// A dialog's place and size from a file: as a person left them inside the area, or, beyond it and
// however long the number, brought back so that the whole dialog stands in the area's contents.
TEST_F(DialogTest, ADialogFromAFileStandsInsideTheArea)
{
    const int most = DialogView::CONTENTSIZE;
    const struct
    {
        const char *x, *y, *width, *height;
        QRect shown;
    } cases[] = {
        {"200", "120", "500", "220", {200, 120, 500, 220}},
        {"40", "60", "1000000000", "1000000000", {0, 0, most, most}},
        {"99999999999", "5", "99999999999999999999", "300", {0, 5, most, 300}},
        {"1900", "1900", "300", "200", {most - 300, most - 200, 300, 200}},
    };
    Node* m = math({390, 90});
    openByDoubleClick(m);
    const QString saved = QString::fromUtf8(state->toXml());
    const QRegularExpression dialogElement(QStringLiteral("<dialog [^>]*/>"));
    ASSERT_TRUE(dialogElement.match(saved).hasMatch());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        const QString stored =
            QString("<dialog x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\"/>").arg(c.x, c.y, c.width, c.height);
        ProjectFile file = ProjectFile::fromBytes(QString(saved).replace(dialogElement, stored).toUtf8());
        State copy(2);
        ASSERT_TRUE(copy.load(file.root()));
        QWidget host;
        ASSERT_TRUE(showProgram(copy, host));
        QWidget* reopened = static_cast<StateNode*>(copy.findNode(m->getId()))->dialog();
        ASSERT_NE(reopened, nullptr);
        ASSERT_TRUE(reopened->isVisible());
        const QRect shown = reopened->geometry();
        EXPECT_EQ(shown, c.shown) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    }
}

// A dialog resized by its grip and saved comes back at that size once its program is shown, and
// the next save keeps the size: with its own page and with the scaling and settings pages only.
TEST_F(DialogTest, ASavedDialogKeepsItsSizeWhenItsProgramIsShown)
{
    const QRegularExpression dialogElement(QStringLiteral("<dialog [^>]*width=\"(\\d+)\" height=\"(\\d+)\""));
    for (unsigned short type : {15, 41}) {
        SCOPED_TRACE(type);
        Node* n = add(type, {390, 90});
        NodeDialog* d = openByDoubleClick(n);
        ASSERT_NE(d, nullptr);
        d->move(200, 120);
        const QPoint grip = d->gripRect().center();
        QTest::mousePress(d, Qt::LeftButton, {}, grip);
        QTest::mouseMove(d, QPoint(300, 200));
        QTest::mouseRelease(d, Qt::LeftButton, {}, QPoint(300, 200));
        ASSERT_EQ(d->size(), QSize(300, 200));

        ProjectFile file = ProjectFile::fromBytes(state->toXml());
        State copy(2);
        ASSERT_TRUE(copy.load(file.root()));
        QWidget host2;
        ASSERT_TRUE(showProgram(copy, host2));
        StateNode* again = nullptr;
        for (Node* candidate : copy.nodeList()) {
            if (candidate->getDescriptor().getMainName() == n->getDescriptor().getMainName())
                again = static_cast<StateNode*>(candidate);
        }
        ASSERT_NE(again, nullptr);
        QWidget* reopened = again->dialog();
        ASSERT_NE(reopened, nullptr);
        ASSERT_TRUE(reopened->isVisible());
        EXPECT_EQ(copy.getDialogView()->childPos(reopened), QPoint(200, 120));
        EXPECT_EQ(copy.getDialogView()->childSize(reopened), QSize(300, 200));

        const QRegularExpressionMatch saved = dialogElement.match(QString::fromUtf8(copy.toXml()));
        ASSERT_TRUE(saved.hasMatch());
        EXPECT_EQ(saved.captured(1), QStringLiteral("300"));
        EXPECT_EQ(saved.captured(2), QStringLiteral("200"));
        d->close();
        state->removeNode(n);
    }
}

// A person drags the grip to the screen's corner, scrolls the area until the grip shows and drags
// it to the corner again, and again: the dialog grows no farther than the area's contents, so its
// close box and grip stay in reach, and the file keeps the size shown.
TEST_F(DialogTest, TheGripHoldsTheDialogInsideTheArea)
{
    // A window smaller than the screen, so that every drag to the screen's corner goes past it.
    auto* splitter = static_cast<QSplitter*>(state->getWidget());
    host.resize(560, 500);
    splitter->resize(560, 500);
    splitter->setSizes({200, 300});
    NodeDialog* d = openByDoubleClick(math({390, 90}));
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(TestWait::windowExposed(&host));
    QWidget* viewport = dialogs()->viewport();
    const QPoint corner = d->screen()->geometry().bottomRight();
    const QRect area(QPoint(0, 0), dialogs()->contents()->size());
    // The grip as drawn: its last row and column lie just outside the dialog.
    const auto grip = [&] {
        const QRect drawn = d->gripRect() & d->rect();
        return QRect(d->mapTo(viewport, drawn.topLeft()), drawn.size());
    };
    const auto gripInView = [&] { return viewport->rect().contains(grip()); };
    // One notch of the wheel at a time, as far as the grip needs, or to the area's end.
    const auto scrollToGrip = [&] {
        for (Qt::Orientation along : {Qt::Horizontal, Qt::Vertical}) {
            const bool across = along == Qt::Horizontal;
            QScrollBar* bar = across ? dialogs()->horizontalScrollBar() : dialogs()->verticalScrollBar();
            const auto beyond = [&] {
                return across ? grip().right() > viewport->rect().right() : grip().bottom() > viewport->rect().bottom();
            };
            while (beyond() && bar->value() < bar->maximum()) {
                const QPoint notch = across ? QPoint(-120, 0) : QPoint(0, -120);
                const QPoint at = viewport->rect().center();
                QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), notch, Qt::NoButton, Qt::NoModifier,
                                  Qt::NoScrollPhase, false);
                QApplication::sendEvent(viewport, &wheel);
            }
        }
    };
    QSize before;
    for (int round = 0; round < 12 && d->size() != before; ++round) {
        SCOPED_TRACE(round);
        before = d->size();
        scrollToGrip();
        ASSERT_TRUE(gripInView());
        QTest::mousePress(d, Qt::LeftButton, {}, d->gripRect().center());
        QTest::mouseMove(d, d->mapFromGlobal(corner));
        QTest::mouseRelease(d, Qt::LeftButton, {}, d->mapFromGlobal(corner));
        const QRect shown = d->geometry();
        ASSERT_TRUE(area.contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
    }
    EXPECT_EQ(d->size(), QSize(DialogView::CONTENTSIZE, DialogView::CONTENTSIZE) - QSize(d->x(), d->y()));

    // The close box is there to be clicked at the area's far end.
    scrollToGrip();
    ASSERT_TRUE(gripInView());
    QPointer<NodeDialog> closing = d;
    const QRegularExpression dialogElement(QStringLiteral("<dialog [^>]*width=\"(\\d+)\" height=\"(\\d+)\""));
    const QRegularExpressionMatch saved = dialogElement.match(QString::fromUtf8(state->toXml()));
    ASSERT_TRUE(saved.hasMatch());
    EXPECT_EQ(QSize(saved.captured(1).toInt(), saved.captured(2).toInt()), d->size());
    QTest::mouseClick(d, Qt::LeftButton, {}, d->closeRect().center());
    EXPECT_TRUE(!closing || !closing->isVisible());
}

// A small page's dialog moved into the area's far corner, then switched to a larger page: the
// dialog grows to the page's least size and steps back into the area instead of past its edge.
TEST_F(DialogTest, ALargerPageInTheFarCornerKeepsTheDialogInsideTheArea)
{
    NodeDialog* d = openByDoubleClick(math({390, 90}));
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->buttonPages(), QList<int>({0, 1, 2}));
    const QPoint title(40, 8), far(title + QPoint(5000, 5000));
    QTest::mousePress(d, Qt::LeftButton, {}, title);
    QTest::mouseMove(d, far);
    QTest::mouseRelease(d, Qt::LeftButton, {}, far);
    const QRect area(QPoint(0, 0), dialogs()->contents()->size());
    ASSERT_EQ(d->geometry().bottomRight(), area.bottomRight()) << "moved into the corner";
    const QSize small = d->size();

    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(8, 26 + 12)); // the second page button: scaling
    ASSERT_EQ(d->currentPage(), 1);
    ASSERT_TRUE(d->width() > small.width() || d->height() > small.height()) << "the scaling page is larger";
    const QRect shown = d->geometry();
    EXPECT_TRUE(area.contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
}

// A page that asks for more than the whole area, placed from a file: its dialog is held to the
// area and stands inside it, never at a negative place where its title bar is out of reach.
TEST_F(DialogTest, APageLargerThanTheAreaLeavesItsDialogInside)
{
    class HugePage : public NodeDialog
    {
    public:
        using NodeDialog::NodeDialog;

    protected:
        QWidget* createCustomWidget(QWidget* parent) override
        {
            auto* page = new QWidget(parent);
            page->setMinimumSize(DialogView::CONTENTSIZE + 800, DialogView::CONTENTSIZE + 300);
            return page;
        }
    };
    auto* d = new HugePage(dialogs(), math({390, 90}), {0, 1, 2});
    d->show();
    dialogs()->placeChild(d, QPoint(580, 40), QSize(240, 180));
    const QRect shown = d->geometry();
    EXPECT_EQ(shown, QRect(0, 0, DialogView::CONTENTSIZE, DialogView::CONTENTSIZE))
        << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height();
}

// A block name as a file may give it, with markup, as long as a file allows or with a line break:
// the dialog keeps its saved size, its title bar shows on its one line what fits, and the whole
// name, as written, is the title bar's tooltip.
TEST_F(DialogTest, ABlockNameShowsWholeAndAsWrittenAsTheTitleBarsTooltip)
{
    Node* m = math({390, 90});
    NodeDialog* d = openByDoubleClick(m);
    ASSERT_NE(d, nullptr);
    release(at(m)); // the double click's last event: the pointer rests with no button held
    d->move(200, 120);
    d->resize(300, 200);
    const QString saved = QString::fromUtf8(state->toXml());
    const QRegularExpression nameElement(QStringLiteral("<name>[^<]*</name>"));
    ASSERT_EQ(saved.count(nameElement), 1);
    const QString markup = QStringLiteral("<b>bold</b> & <i>italic</i> <a href='x'>link</a> &amp;");
    const QString lines = QStringLiteral("first line\nsecond line");
    for (const QString& name :
         {markup, markup + QString(ProjectFile::MAXNAME - markup.size(), QLatin1Char('M')), lines}) {
        SCOPED_TRACE(name.size());
        ProjectFile file = ProjectFile::fromBytes(
            QString(saved)
                .replace(nameElement, QStringLiteral("<name>") + name.toHtmlEscaped() + QStringLiteral("</name>"))
                .toUtf8());
        State copy(2);
        ASSERT_TRUE(copy.load(file.root()));
        QWidget window;
        ASSERT_TRUE(showProgramAlone(copy, window));
        auto* reopened = static_cast<NodeDialog*>(static_cast<StateNode*>(copy.findNode(m->getId()))->dialog());
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(reopened->geometry(), QRect(200, 120, 300, 200));
        // The bar's runs of text, read as drawn: one line, whole or its start with "…", inside the bar.
        const QRect bar = reopened->titleRect();
        QStringList title;
        for (const PaintedText& run : paintedTexts(*reopened)) {
            if (bar.contains(run.area.center().toPoint())) {
                title << run.text;
                EXPECT_TRUE(QRectF(bar).contains(run.area)) << run.text.toStdString();
            }
        }
        ASSERT_EQ(title.size(), 1) << title.join(QLatin1Char('|')).toStdString();
        const QString oneLine = QString(name).replace(QLatin1Char('\n'), QLatin1Char(' '));
        const QString shown = title.first();
        EXPECT_TRUE(shown == oneLine || (shown.endsWith(QChar(0x2026)) && oneLine.startsWith(shown.chopped(1))))
            << shown.toStdString();
        // The tooltip's lines, read on, are the name's.
        EXPECT_EQ(toolTipAt(reopened, QPoint(60, 10)).remove(QLatin1Char('\n')).toStdString(),
                  QString(name).remove(QLatin1Char('\n')).toStdString());
    }
}

// Two dialogs at one place: only the top one is seen, none of the one beneath shows through it.
TEST_F(DialogTest, ADialogHidesTheOneBeneathIt)
{
    NodeDialog* below = openByDoubleClick(math({390, 90}));     // three page buttons
    NodeDialog* above = openByDoubleClick(add(41, {390, 300})); // two page buttons
    ASSERT_NE(below, nullptr);
    ASSERT_NE(above, nullptr);
    ASSERT_EQ(below->buttonPages().size(), 3);
    ASSERT_EQ(above->buttonPages().size(), 2);
    below->move(40, 40);
    above->move(40, 40);
    below->resize(300, 200);
    above->resize(300, 200);
    // A press in the title bar brings a dialog forward, as a person does it.
    QTest::mousePress(above, Qt::LeftButton, {}, QPoint(60, 8));
    QTest::mouseRelease(above, Qt::LeftButton, {}, QPoint(60, 8));
    const QRect place = above->geometry();
    const QImage both = dialogs()->contents()->grab(place).toImage();
    below->hide();
    const QImage alone = dialogs()->contents()->grab(place).toImage();
    EXPECT_TRUE(both == alone);
}

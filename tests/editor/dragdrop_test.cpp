/*
 * Sends drag, move, leave and drop events straight to the viewport of a sheet's view and checks
 * what they leave in the sheet, its selection and its undo history. A gesture runs enter, over,
 * then drop or leave, and its steps share one payload held by the fixture. For dropped files, a
 * receiver put in the main window's place records which ones would be opened. The remaining tests
 * cover the view's zoom limits, the grid's multiplier and background tile, and the grid settings
 * kept in the saved file.
 */
#include "support/editorfixture.h"

#include "core/customevents.h"
#include "core/tesview.h"
#include "sheet/projectfile.h"

#include "sheet/statechart.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QGraphicsScene>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// The payload is an encoded descriptor with an empty name; the parent type added here is what
// tells the two sheet kinds apart.
QByteArray paletteEntry(unsigned short mainType, unsigned short subType, NodeType_t::nodetype_t kind)
{
    NodeDescriptor d(mainType, subType, QString());
    d.addParentType(kind);
    return d.encode();
}

// Stands in for the main window: keeps the names of the files it is asked to open.
class FileReceiver : public QObject
{
public:
    QStringList opened;

protected:
    void customEvent(QEvent* e) override
    {
        if (int(e->type()) == TesViewEvent::OpenFile)
            opened << static_cast<OpenFileEvent*>(e)->fileName();
    }
};

} // namespace

class DragDropTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        data.setData(QStringLiteral("xtype/mytype"), paletteEntry(6, 0, NodeType_t::STATENODE));
    }

    bool enter(QPoint canvas)
    {
        QDragEnterEvent e(onScreen(canvas), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view->viewport(), &e);
        return e.isAccepted();
    }
    void over(QPoint canvas)
    {
        QDragMoveEvent e(onScreen(canvas), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view->viewport(), &e);
    }
    void leave()
    {
        QDragLeaveEvent e;
        QCoreApplication::sendEvent(view->viewport(), &e);
    }
    void drop(QPoint canvas)
    {
        QDropEvent e(onScreen(canvas), Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view->viewport(), &e);
    }

    // The events keep only a pointer to the payload, so it is a member that outlives each of them;
    // a test may replace its content before calling enter.
    QMimeData data;
};

TEST_F(DragDropTest, InAndOutAgainLeavesTheSheetUntouched)
{
    // This block makes the baseline non-empty: a preview left behind would raise the item count or
    // the node count above it.
    constant({60, 60});
    const int items = int(state->canvas()->items().size());
    const unsigned steps = history().undoSize();
    ASSERT_TRUE(enter({300, 200}));
    ASSERT_NE(view->droppedNode(), nullptr);
    over({320, 220});
    leave();
    EXPECT_EQ(view->droppedNode(), nullptr);
    EXPECT_EQ(state->nodeList().size(), 1);
    EXPECT_EQ(int(state->canvas()->items().size()), items);
    EXPECT_EQ(history().undoSize(), steps);
}

TEST_F(DragDropTest, ADropIsOneUndoStepAndSelectsTheBlockOnTheGrid)
{
    ASSERT_TRUE(enter({300, 200}));
    over({323, 221});
    drop({323, 221});
    ASSERT_EQ(state->nodeList().size(), 1);
    Node* node = state->nodeList().first();
    // Both coordinates land on multiples of 6: 323 goes to 54 * 6 = 324 and 221 to 37 * 6 = 222.
    EXPECT_EQ(node->pos(), QPoint(324, 222));
    EXPECT_EQ(view->selectedNodes(), QList<Node*>{node});
    EXPECT_EQ(history().undoSize(), 1u);
    state->undo();
    EXPECT_TRUE(state->nodeList().isEmpty());
}

TEST_F(DragDropTest, TypesOfTheOtherSheetKindOrWithoutFactoryAreRefused)
{
    for (const QByteArray& payload :
         {paletteEntry(0, 0, NodeType_t::CHARTNODE), paletteEntry(999, 0, NodeType_t::STATENODE), QByteArray("junk")}) {
        data.setData(QStringLiteral("xtype/mytype"), payload);
        EXPECT_FALSE(enter({300, 200}));
        EXPECT_EQ(view->droppedNode(), nullptr);
        // Dropped although the enter was refused, so the drop has to reject the payload by itself.
        drop({300, 200});
    }
    EXPECT_TRUE(state->nodeList().isEmpty());
}

TEST_F(DragDropTest, DroppedProjectFilesAreOpenedInListOrder)
{
    FileReceiver receiver;
    QObject* window = TesView::mainWindow;
    // Only non-fatal checks stand between this and the restore below, because an ASSERT that
    // returned early would leave the static pointer on a destroyed receiver.
    TesView::mainWindow = &receiver;
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/b.tsn"), QUrl::fromLocalFile("/tmp/x.TSN"),
                   QUrl::fromLocalFile("/tmp/notes.txt"), QUrl(QStringLiteral("http://host/c.tsn")),
                   QUrl::fromLocalFile("/tmp/a.tsn")});
    QDragEnterEvent e(onScreen({100, 100}), Qt::CopyAction, &files, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &e);
    EXPECT_TRUE(e.isAccepted());
    QDropEvent d(onScreen({100, 100}), Qt::CopyAction, &files, Qt::LeftButton, {});
    QCoreApplication::sendEvent(view->viewport(), &d);
    EXPECT_TRUE(receiver.opened.isEmpty()) << "posted, not sent";
    QCoreApplication::sendPostedEvents(&receiver);
    TesView::mainWindow = window;
    // Two of five remain: x.TSN fails on its upper-case suffix, notes.txt on its type and the http
    // address for not being a local file. b before a shows that the list is not sorted.
    EXPECT_EQ(receiver.opened, (QStringList{"/tmp/b.tsn", "/tmp/a.tsn"}));
    EXPECT_TRUE(state->nodeList().isEmpty());
}

TEST_F(DragDropTest, SevenZoomStepsInReachTheLimitAndGridMultipliersAreClamped)
{
    for (int i = 0; i < 8; ++i)
        view->zoomIn();
    // This is 100 * 1.25^7, so the eighth call changed nothing.
    EXPECT_DOUBLE_EQ(view->zoomFaktor(), 476.837158203125);

    view->showGrid(false);
    view->reduceGrid();
    EXPECT_TRUE(view->isGridVisible());
    const std::pair<unsigned, unsigned> cases[] = {{0, 1}, {1, 1}, {7, 7}, {10, 10}, {25, 10}};
    for (auto [asked, kept] : cases) {
        view->setGridspace(asked);
        EXPECT_EQ(view->gridspace(), kept) << asked;
    }
    view->expandGrid();
    EXPECT_EQ(view->gridspace(), 10u);
}

TEST_F(DragDropTest, FromACanvasSmallerThanTheViewportOneZoomOutIsAllowed)
{
    state->resizeCanvas(QSize(300, 200));
    view->zoomOut();
    // One step down is 100 / 1.25 = 80, and the second call is refused.
    EXPECT_DOUBLE_EQ(view->zoomFaktor(), 80.0);
    view->zoomOut();
    EXPECT_DOUBLE_EQ(view->zoomFaktor(), 80.0);
}

TEST(GridTile, AFlowControlSheetsTileAtMultiplierTwo)
{
    installEditor();
    StateChart chart(nullptr, 3);
    StateView view(nullptr, &chart);
    view.setGridspace(2);
    const QImage tile = view.scene()->backgroundBrush().texture().toImage();
    ASSERT_EQ(tile.size(), QSize(12, 12));
    const QColor line(183, 183, 183), background(194, 233, 234);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(tile.pixelColor(i, 0), line);
        EXPECT_EQ(tile.pixelColor(0, i), line);
        // The row 5 + i % 7 stays between 5 and 11, so it never meets the top line; only column 0
        // gives the line colour.
        EXPECT_EQ(tile.pixelColor(i, 5 + i % 7), i == 0 ? line : background);
    }
    StateBase::setUndoFactory({});
}

TEST_F(DragDropTest, TheGridReachesTheFileAndComesBackIntoANewView)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("grid.tsn");
    view->setGridspace(5);
    state->setFileName(name, false);
    ASSERT_TRUE(state->save());
    // Both values are tried, since one alone could match a new view's default.
    for (bool shown : {true, false}) {
        view->showGrid(shown);
        ASSERT_TRUE(state->save());
        ProjectFile file(name);
        State again(2);
        ASSERT_TRUE(again.load(file.root()));
        QWidget host;
        again.createView(&host);
        auto* reopened = static_cast<StateView*>(again.getStateView());
        EXPECT_EQ(reopened->gridspace(), 5u);
        EXPECT_EQ(reopened->isGridVisible(), shown);
    }
}

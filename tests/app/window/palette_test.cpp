#include "support/windowfixture.h"

#include "blocktypetable.h"
#include "category.h"
#include "clocktabbar.h"
#include "core/pictures.h"
#include "editorsetup.h"
#include "library.h"
#include "qtetrix.h"
#include "startup.h"
#include "stateview.h"
#include "support/palettedrag.h"
#include "support/shownwindow.h"
#include "tabbar.h"
#include "toolbutton.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>

#include <algorithm>

namespace {

// The pages' titles; their buttons are the sub-types of the table's rows of that page, in table
// order. The last page, "Programs", holds the loaded programs.
const std::pair<const char*, LibraryPage> PAGES[] = {
    {"Logic", LibraryPage::Logic},
    {"Mathematics", LibraryPage::Mathematics},
    {"Vector analysis", LibraryPage::VectorAnalysis},
    {"Display", LibraryPage::Display},
    {"Image processing", LibraryPage::ImageProcessing},
    {"Generators", LibraryPage::Generators},
    {"Filter", LibraryPage::Filter},
    {"Tesvaron Hardware", LibraryPage::Hardware},
    {"Navigation", LibraryPage::Navigation},
    {"Input devices", LibraryPage::InputDevices},
    {"Data exchange", LibraryPage::DataExchange},
    {"Sequence control", LibraryPage::SequenceControl},
    {"Programs", LibraryPage::None},
};

// What the table puts on a page, a button per sub-type: "caption main.sub".
QStringList tableButtons(LibraryPage page)
{
    QStringList buttons;
    if (page == LibraryPage::None)
        return buttons;
    for (const BlockTypeRow& row : blockTypeTable()) {
        if (row.page != page)
            continue;
        const NodeDescriptor type = row.descriptor();
        for (unsigned short sub = 0; sub < type.numSubTypes(); ++sub)
            buttons << QStringLiteral("%1 %2.%3").arg(type.getSubName(sub)).arg(type.getMainType()).arg(sub);
    }
    return buttons;
}

// What a page shows, in the same form.
QStringList shownButtons(const Category* page)
{
    QStringList buttons;
    for (ToolButton* b : page->buttons())
        buttons << QStringLiteral("%1 %2.%3")
                       .arg(b->text())
                       .arg(b->descriptor().getMainType())
                       .arg(b->descriptor().getSubType());
    return buttons;
}

} // namespace

class PaletteTest : public WindowFixture
{
protected:
    Library* library() const { return window->library(); }
    Category* page(const QString& title) const
    {
        for (Category* c : library()->categories()) {
            if (c->name() == title)
                return c;
        }
        return nullptr;
    }
    ToolButton* button(const QString& pageTitle, int index) const { return page(pageTitle)->buttons().at(index); }
};

// Captions alone repeat across types ("Addition"), so each button is compared with its type: a
// type moved to another page or place changes what a drop creates.
TEST_F(PaletteTest, PagesAndButtonsInTableOrder)
{
    const QList<Category*> pages = library()->categories();
    ASSERT_EQ(pages.size(), int(std::size(PAGES)));
    EXPECT_EQ(library()->windowTitle(), "Function block library");
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages.at(i)->name(), PAGES[i].first);
        EXPECT_EQ(library()->toolBox()->itemText(i), PAGES[i].first);
        EXPECT_EQ(shownButtons(pages.at(i)), tableButtons(PAGES[i].second)) << PAGES[i].first;
    }
    const ToolButton* exitC = button("Sequence control", 2);
    EXPECT_EQ(exitC->text(), "Exit C");
    EXPECT_EQ(exitC->descriptor().getMainType(), 8);
    EXPECT_EQ(exitC->descriptor().getSubType(), 2);
}

// Every button on every page, opened or not, shows its sub-type's picture on white inside a
// one-pixel black frame, and is laid out for that picture's size.
TEST_F(PaletteTest, EveryButtonShowsItsPictureInABlackFrame)
{
    for (Category* c : library()->categories()) {
        for (ToolButton* b : c->buttons()) {
            SCOPED_TRACE(b->text().toStdString());
            const QPixmap shown = picture(b->descriptor().getSubIconFile(b->descriptor().getSubType()));
            ASSERT_FALSE(shown.isNull());
            EXPECT_EQ(b->iconSize(), shown.size() + QSize(2, 2));
            const QImage icon = b->icon().pixmap(b->iconSize()).toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(icon.size(), b->iconSize());
            QImage expected(icon.size(), QImage::Format_RGB32);
            expected.fill(Qt::black);
            QPainter painter(&expected);
            painter.fillRect(1, 1, shown.width(), shown.height(), Qt::white);
            painter.drawPixmap(1, 1, shown);
            painter.end();
            EXPECT_EQ(icon, expected);
        }
    }
}

TEST_F(PaletteTest, HoveringSetsTheHelpTopicAndTheBackground)
{
    State* program = newProgram();
    ToolButton* counterDown = button("Logic", 1);
    ToolButton* programButton = page("Programs")->button(int(program->getId()));
    ASSERT_NE(programButton, nullptr);
    const std::pair<ToolButton*, int> cases[] = {{counterDown, 100051}, {programButton, 200010}};
    for (auto [b, topic] : cases) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(b, &enter);
        EXPECT_EQ(TesView::currentHelpTopic, topic);
        EXPECT_EQ(b->palette().color(QPalette::Button), QColor(216, 220, 225));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(b, &leave);
        EXPECT_EQ(b->palette().color(QPalette::Button), QColor(Qt::white));
    }
}

TEST_F(PaletteTest, ADragStartsOnlyWhenThePressedPointerLeavesTheButton)
{
    window->show();
    QList<QByteArray> drags;
    ToolButton::setDragRunner([&](QDrag* drag) { drags << drag->mimeData()->data("xtype/mytype"); });
    library()->toolBox()->setCurrentIndex(0);
    ToolButton* counterDown = button("Logic", 1);
    QTest::mousePress(counterDown, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(counterDown, QPoint(10, 5));
    EXPECT_TRUE(drags.isEmpty());
    QMouseEvent out(QEvent::MouseMove, QPointF(counterDown->width() + 20, 5), QPointF(), Qt::NoButton, Qt::LeftButton,
                    {});
    QCoreApplication::sendEvent(counterDown, &out);
    ToolButton::setDragRunner({});
    ASSERT_EQ(drags.size(), 1);
    EXPECT_FALSE(counterDown->isDown());
    const NodeDescriptor carried(drags.first());
    EXPECT_EQ(carried.getMainType(), 5);
    EXPECT_EQ(carried.getSubType(), 1);
    EXPECT_TRUE(carried.isA(NodeType_t::STATENODE));
}

// A page's buttons are made when a click first opens it. The dock was measured for them
// beforehand: it keeps its width whichever page is open and fits the widest button of all.
TEST_F(PaletteTest, PagesAreBuiltWhenFirstOpenedAndTheDockFitsThemAll)
{
    showWindow(QSize(1000, 700));
    QToolBox* box = library()->toolBox();
    ASSERT_EQ(box->currentIndex(), 0);
    const QList<Category*> pages = library()->categories();
    ASSERT_GT(pages.size(), 2);
    EXPECT_FALSE(pages.at(0)->page()->findChildren<ToolButton*>().isEmpty());
    EXPECT_TRUE(pages.at(1)->page()->findChildren<ToolButton*>().isEmpty());

    QList<QAbstractButton*> tabs;
    for (QAbstractButton* tab : box->findChildren<QAbstractButton*>()) {
        if (tab->parentWidget() == box)
            tabs << tab;
    }
    ASSERT_EQ(tabs.size(), pages.size());
    const int dockWidth = library()->width();
    int widest = 0;
    for (int i = 0; i < pages.size(); ++i) {
        QAbstractButton* tab = *std::find_if(tabs.cbegin(), tabs.cend(),
                                             [&](QAbstractButton* t) { return t->text() == box->itemText(i); });
        QTest::mouseClick(tab, Qt::LeftButton);
        ASSERT_EQ(box->currentIndex(), i);
        const QList<ToolButton*> made = pages.at(i)->page()->findChildren<ToolButton*>();
        EXPECT_EQ(made.size(), pages.at(i)->buttons().size()) << pages.at(i)->name().toStdString();
        for (ToolButton* b : made) {
            EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
            widest = std::max(widest, b->sizeHint().width());
        }
        EXPECT_EQ(library()->width(), dockWidth) << pages.at(i)->name().toStdString();
    }
    EXPECT_GE(box->minimumWidth(), widest + box->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
}

TEST_F(PaletteTest, ProgramsPageFollowsOpeningRenamingAndClosing)
{
    State* first = newProgram();
    State* second = newProgram();
    Category* programs = page("Programs");
    ASSERT_EQ(programs->buttons().size(), 2);
    ToolButton* b = programs->button(int(second->getId()));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->text(), second->getCaption());
    EXPECT_EQ(NodeDescriptor(b->payload()).getData(0), int(second->getId()));

    second->setFileName("/tmp/renamed.tsn", false);
    second->updateCaption();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(b->text(), second->getCaption());
    EXPECT_TRUE(b->text().contains("renamed"));

    const int firstId = int(first->getId());
    window->removeState(first);
    EXPECT_EQ(programs->buttons().size(), 1);
    EXPECT_EQ(programs->button(firstId), nullptr);
}

// Palette drags carried along a path through the shown window. The toolkit's own drag loop needs a
// windowing system; this one sends what it would along the path: enter and move to each widget
// that takes drops, leave when the pointer goes on, and the drop where it is let go, when the
// widget there took the drag.
class PaletteDragTest : public PaletteTest
{
protected:
    void SetUp() override
    {
        installEditor();
        PaletteTest::SetUp();
        window->resize(1200, 900);
        showWindow();
        ToolButton::setDragRunner([this](QDrag* drag) { carry(drag); });
    }
    void TearDown() override
    {
        ToolButton::setDragRunner({});
        PaletteTest::TearDown();
        removeEditor();
    }

    // Drags the button along the path (points in the window) and lets go at its end; the widget
    // that took the drop, null when nothing did.
    QWidget* drag(ToolButton* button, const QList<QPoint>& path)
    {
        m_path = path;
        m_droppedOn = nullptr;
        PaletteDrag::pressAndLeave(button);
        return m_droppedOn;
    }
    QPoint onCanvas(State* program, QPoint canvas) const
    {
        auto* view = static_cast<StateView*>(program->getStateView());
        return view->viewport()->mapTo(window.get(), view->mapFromScene(QPointF(canvas)));
    }
    QPoint centreOf(QWidget* w) const { return w->mapTo(window.get(), w->rect().center()); }

    // The caption reaches the tab as a posted event.
    std::string tabText() const
    {
        QCoreApplication::sendPostedEvents();
        return shownTabs(*window);
    }
    void pressCtrlS() { pressOnWindow(*window, Qt::Key_S, Qt::ControlModifier); }

private:
    void carry(QDrag* drag)
    {
        QList<std::function<QPoint()>> path;
        for (QPoint p : std::as_const(m_path))
            path << [p] { return p; };
        m_droppedOn = PaletteDrag::carry(window.get(), drag, path);
    }

    QList<QPoint> m_path;
    QWidget* m_droppedOn = nullptr;
};

// A block dragged from the palette over a program and taken back to the palette, or dropped on a
// toolbar button on the way, never was the program's: the tab and the Window menu show no "*", and
// Ctrl+S writes nothing. A drop on the canvas is the one edit.
TEST_F(PaletteDragTest, OnlyADropOnTheCanvasEditsTheProgram)
{
    installGameLauncher();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("kept.tsn"));
    State* program = newProgram();
    program->setFileName(file, false);
    program->updateCaption();
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(tabText(), "kept");
    ToolButton* counterUp = button("Logic", 0);
    QWidget* pause = window->toolbar()->pauseButton();
    const QPoint over = onCanvas(program, {300, 200}), further = onCanvas(program, {420, 264});

    const struct
    {
        const char* path;
        QPoint end;
        QWidget* droppedOn;
    } cases[] = {{"over the canvas and back to the palette", centreOf(counterUp), nullptr},
                 {"over the canvas onto the pause button", centreOf(pause), pause}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(drag(counterUp, {over, further, c.end}), c.droppedOn);
        EXPECT_TRUE(program->nodeList().isEmpty());
        EXPECT_EQ(tabText(), "kept");
        EXPECT_EQ(shownWindowMenu(*window), "&1 kept");
        pressCtrlS();
        EXPECT_FALSE(QFile::exists(file)) << "Ctrl+S wrote the unedited program";
    }
    bool gameShown = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QTetrix*>(w) && w->isVisible()) {
            gameShown = true;
            w->close();
        }
    }
    EXPECT_TRUE(gameShown) << "the drop on the pause button opens its game";

    EXPECT_NE(drag(counterUp, {over, further}), nullptr);
    EXPECT_EQ(program->nodeList().size(), 1);
    EXPECT_EQ(tabText(), "kept*");
    EXPECT_EQ(shownWindowMenu(*window), "&1 kept*");
    pressCtrlS();
    EXPECT_TRUE(QFile::exists(file));
}

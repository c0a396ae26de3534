#include "support/windowfixture.h"

#include "category.h"
#include "core/pictures.h"
#include "library.h"
#include "toolbutton.h"

#include <QDrag>
#include <QMimeData>
#include <QPainter>
#include <QTest>
#include <QToolBox>

#include <algorithm>

namespace {

QStringList captions(const Category* page)
{
    QStringList result;
    for (ToolButton* b : page->buttons())
        result << b->text();
    return result;
}

// Each block issue adds its buttons to its page's row here.
const std::pair<const char*, QStringList> PAGES[] = {
    {"Logic",
     {"Counter up", "Counter down", "Value-Multiplexer", "Value-Demultiplexer", "NOT", "AND", "AND FL", "NAND",
      "NAND FL", "OR", "NOR", "XOR", "RS"}},
    {"Mathematics",
     {"Division", "Modulo", "Addition", "Subtraction", "Multiplication", "Minimum", "Maximum", "Abs", "Greater", "Less",
      "Greater equal", "Less equal", "Equal", "Not equal", "Transferfunction"}},
    {"Vector analysis",
     {"Vectorconstant", "cartesian to vector", "polar to vector", "Vector to cartesian", "Vector to polar", "Addition",
      "Subtraction", "Scalar*Vector", "Set length", "Rotate", "Vector*Vector"}},
    {"Display", {"Scope", "Vector display"}},
    {"Image processing", {"Segmenter", "Segment extractor", "Line detector"}},
    {"Generators", {"Square puls generator", "Triangle puls generator", "Sine generator", "Constant", "Time"}},
    {"Filter", {"Smooth"}},
    {"Tesvaron Hardware",
     {"Camera", "Distance", "Digital input", "Analog input", "Bumper", "Motor", "Digital output", "Relay", "Omnidrive",
      "Power Management", "NStar", "Odometry", "Gripper", "Power output", "Encoder input"}},
    {"Navigation", {"Position View", "PathDriver"}},
    {"Input devices", {"Joystick", "ControlPanel", "Slider"}},
    {"Data exchange",
     {"Value writer", "Value reader", "Global In", "Global Out", "OPC digital output", "OPC digital input",
      "OPC analog output", "OPC analog input"}},
    {"Sequence control", {"Exit A", "Exit B", "Exit C", "Start", "Synchronize And", "Synchronize Or"}},
    {"Programs", {}},
};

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

TEST_F(PaletteTest, PagesAndButtonsInCatalogueOrder)
{
    const QList<Category*> pages = library()->categories();
    ASSERT_EQ(pages.size(), int(std::size(PAGES)));
    EXPECT_EQ(library()->windowTitle(), "Function block library");
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages.at(i)->name(), PAGES[i].first);
        EXPECT_EQ(library()->toolBox()->itemText(i), PAGES[i].first);
        EXPECT_EQ(captions(pages.at(i)), PAGES[i].second) << PAGES[i].first;
    }
    const ToolButton* exitC = button("Sequence control", 2);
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

// The block types behind the buttons, as main.sub per page: captions alone repeat across types
// ("Addition"), and a type moved to another page or place changes what a drop creates.
TEST_F(PaletteTest, ButtonsCarryTheirTypesInCatalogueOrder)
{
    const QStringList expected = {
        "Logic: 5.0 5.1 30.0 31.0 40.0 48.0 48.1 48.2 48.3 49.0 49.1 50.0 51.0",
        "Mathematics: 15.0 15.1 20.0 20.1 20.2 20.3 20.4 38.0 16.0 16.1 16.2 16.3 16.4 16.5 26.0",
        "Vector analysis: 22.0 23.0 23.1 28.0 28.1 24.0 24.1 25.0 25.1 25.2 46.0",
        "Display: 2.0 21.0",
        "Image processing: 12.0 29.0 35.0",
        "Generators: 1.0 1.1 1.2 6.0 41.0",
        "Filter: 27.0",
        "Tesvaron Hardware: 10.0 19.0 32.0 33.0 4.0 14.0 34.0 44.0 18.0 36.0 42.0 63.0 61.0 56.0 62.0",
        "Navigation: 43.0 47.0",
        "Input devices: 9.0 37.0 64.0",
        "Data exchange: 52.0 53.0 54.0 55.0 57.0 58.0 60.0 59.0",
        "Sequence control: 8.0 8.1 8.2 0.0 2.0 2.1",
        "Programs:",
    };
    QStringList actual;
    for (const Category* page : library()->categories()) {
        QString row = page->name() + QLatin1Char(':');
        for (const ToolButton* b : page->buttons())
            row += QStringLiteral(" %1.%2").arg(b->descriptor().getMainType()).arg(b->descriptor().getSubType());
        actual << row;
    }
    EXPECT_EQ(actual.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());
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

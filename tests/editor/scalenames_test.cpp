// Every block's scaling table shows its slot names whole, in English and in German, also in a font
// whose glyphs cover fractions of a pixel (9 points on a 90-dpi screen): a width from whole-pixel
// font metrics came out a pixel short there and the view cut "omega set [deg/s]" to "omega set [deg…".
// A block type keeps the names it was first built with, so each case runs in a process of its own
// (ctest runs every case alone); the language is installed before the block types are built.
#include "support/shownwindowfixture.h"

#include "nodedialog.h"
#include "scalewidget.h"

#include "blocktypetable.h"
#include "omnidrive.h"
#include "support/controls.h"
#include "support/waitfor.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTranslator>

namespace {

struct LanguageAndFont
{
    const char* language;
    const char* name;
    qreal pointSize; // 0: the toolkit's own font
};

void PrintTo(const LanguageAndFont& p, std::ostream* out)
{
    *out << p.name;
}

} // namespace

class ScaleNames : public ShownWindowFixture, public ::testing::WithParamInterface<LanguageAndFont>
{
protected:
    void SetUp() override
    {
        if (QLatin1String(GetParam().language) != QLatin1String("en")) {
            ASSERT_TRUE(
                catalogue.load(QLatin1String(GetParam().language), QStringLiteral(TESVIEW_BIN_DIR "/../translations")));
            QCoreApplication::installTranslator(&catalogue);
        }
        if (GetParam().pointSize > 0) {
            QFont font = QApplication::font();
            font.setPointSizeF(GetParam().pointSize);
            QApplication::setFont(font);
        }
        ShownWindowFixture::SetUp();
        const QString omega = QCoreApplication::translate("QObject", "omega set [deg/s]");
        if (Omnidrive::descriptor().getSlot(2).name(-1) != omega)
            GTEST_SKIP() << "the block types were built in another language earlier in this process";
    }
    void TearDown() override
    {
        ShownWindowFixture::TearDown();
        QCoreApplication::removeTranslator(&catalogue);
        QApplication::setFont(toolkitFont);
    }

    // Opens the block's dialog with a double click and its scaling page with the page's button;
    // null when the block has no such page.
    NodeDialog* openScalingPage(StateNode* n)
    {
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, screen(centre(n)));
        auto* d = qobject_cast<NodeDialog*>(n->dialog());
        if (!d || !TestWait::waitFor([d] { return d->isVisible(); }))
            return nullptr;
        const int button = int(d->buttonPages().indexOf(1));
        if (button < 0)
            return d;
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(8, 26 + 12 * button));
        return d;
    }

    QTranslator catalogue;
    const QFont toolkitFont = QApplication::font();
};

// Opened as a person opens it, every block's table has its name column as wide as the view needs
// to draw its longest slot name, and the dialog as wide as the table: no name is cut short or hidden.
TEST_P(ScaleNames, EveryBlocksScalingTableShowsItsNamesWhole)
{
    bool omnidriveSeen = false;
    for (const BlockTypeRow& row : blockTypeTable()) {
        if (row.kind != BlockTypeRow::FunctionBlock)
            continue;
        const NodeDescriptor type = row.descriptor();
        for (unsigned sub = 0; sub < std::max(1u, type.numSubTypes()); ++sub) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromStdString(row.className())).arg(sub).toStdString());
            NodeDescriptor wanted(row.mainType(), static_cast<unsigned short>(sub), QString());
            wanted.addParentType(NodeType_t::STATENODE);
            auto* n = static_cast<StateNode*>(state->createNode(wanted));
            ASSERT_NE(n, nullptr);
            n->move({300, 200});
            n->show();
            state->addNode(n);
            NodeDialog* d = openScalingPage(n);
            auto* table = d ? static_cast<ScaleWidget*>(d->page(1)) : nullptr;
            if (table) {
                ASSERT_TRUE(table->isVisible());
                QStringList names;
                for (int r = 0; r < table->rowCount(); ++r) {
                    const QTableWidgetItem* name = table->item(r, 0);
                    const QString text = n->getDescriptor().getSlot(unsigned(r)).name(-1);
                    ASSERT_EQ(name->text().toStdString(), text.toStdString());
                    const QLabel tip(name->toolTip());
                    EXPECT_EQ(shownText(tip).remove(QLatin1Char('\n')).toStdString(), text.toStdString());
                    names << text;
                    omnidriveSeen |= row.className() == "Omnidrive" && r == 2;
                }
                // The view's own measure: its delegate's width for each name in the style option it
                // draws with, the text margins and the grid line; any narrower and it elides a name.
                const int drawn = static_cast<const QAbstractItemView*>(table)->sizeHintForColumn(0);
                EXPECT_GE(table->columnWidth(0), drawn) << "a name is cut short: " << names.join(", ").toStdString();
                EXPECT_LE(table->columnViewportPosition(0) + table->columnWidth(0), table->viewport()->width());
                EXPECT_FALSE(table->horizontalScrollBar()->isVisible()) << "the dialog grows with its table";
            }
            if (d) {
                d->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            state->removeNode(n);
        }
    }
    EXPECT_TRUE(omnidriveSeen);
}

// A dialog made narrower than its table (by its grip, or saved so with its program) hides part
// of a name; the name's tooltip shows it whole.
TEST_P(ScaleNames, ANameTheDialogHidesShowsWholeAsItsTooltip)
{
    auto* n = static_cast<StateNode*>(block(18, {300, 200}));
    NodeDialog* d = openScalingPage(n);
    ASSERT_NE(d, nullptr);
    auto* table = static_cast<ScaleWidget*>(d->page(1));
    ASSERT_TRUE(table && table->isVisible());
    QTest::mousePress(d, Qt::LeftButton, {}, d->gripRect().center());
    QTest::mouseMove(d, QPoint(100, d->height() - 3));
    QTest::mouseRelease(d, Qt::LeftButton, {}, QPoint(100, d->height() - 3));
    const QTableWidgetItem* omega = table->item(2, 0);
    const QRect cell = table->visualItemRect(omega);
    ASSERT_GT(cell.right(), table->viewport()->width()) << "the dialog hides part of the name";
    EXPECT_EQ(toolTipAt(table->viewport(), QPoint(cell.left() + 20, cell.center().y())).toStdString(),
              QCoreApplication::translate("QObject", "omega set [deg/s]").toStdString());
}

INSTANTIATE_TEST_SUITE_P(Languages, ScaleNames,
                         ::testing::Values(LanguageAndFont{"en", "en", 0}, LanguageAndFont{"de", "de", 0},
                                           LanguageAndFont{"en", "en_9pt_at_90dpi", 9.0 * 90 / 96},
                                           LanguageAndFont{"de", "de_9pt_at_90dpi", 9.0 * 90 / 96}),
                         [](const ::testing::TestParamInfo<LanguageAndFont>& info) {
                             return std::string(info.param.name);
                         });

// A program's name, taken from its file's name, shows as it is written wherever the window shows it:
// markup shows as its characters, "&" as "&", and a long name inside the screen, shortened with
// "…" only where the place's tooltip shows it whole.
#include "category.h"
#include "filehistory.h"
#include "library.h"
#include "support/controls.h"
#include "support/drawntext.h"
#include "support/windowfixture.h"
#include "toolbutton.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QToolBox>

#include <functional>

namespace {

// A file's name holds no "/", so the markup has no closing tags; "&amp;" must not read as "&".
const QString MARKUP = QStringLiteral("<b>x &amp; <i>y & z");

// What a person reads of a name at one place: the text shown there and, where that is the name
// shortened, the tooltip that shows it whole; a tooltip's lines are read on.
struct Reading
{
    QString shown;
    QString tip;
};

// Whole, or shortened with one "…" (at the end or in the middle) and whole in the tooltip.
::testing::AssertionResult readsAsWritten(const Reading& r, const QString& written)
{
    if (r.shown == written)
        return ::testing::AssertionSuccess();
    const qsizetype cut = r.shown.indexOf(QChar(0x2026));
    const bool shortened = cut >= 0 && written.startsWith(r.shown.left(cut)) && written.endsWith(r.shown.mid(cut + 1));
    if (shortened && r.tip == written)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shown \"" << r.shown.toStdString() << "\", tooltip \""
                                         << r.tip.toStdString() << "\"";
}

bool onScreen(const QWidget* w)
{
    return w->screen()->geometry().contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

} // namespace

class ProgramNameTest : public HistoryWindowFixture
{
protected:
    // The entry of the open menu as it reads, and its tooltip where it is shortened.
    Reading readEntry(QMenu* menu, QAction* entry, const QString& prefix)
    {
        EXPECT_TRUE(onScreen(menu)) << menu->width() << " pixels wide";
        Reading r{withoutShortcutMarks(entry->text()), {}};
        EXPECT_TRUE(r.shown.startsWith(prefix)) << r.shown.toStdString();
        r.shown = r.shown.mid(prefix.size());
        if (r.shown.contains(QChar(0x2026)))
            r.tip = toolTipAt(menu, menu->actionGeometry(entry).center()).remove(QLatin1Char('\n'));
        closeMenu(menu);
        return r;
    }

public:
    // Each reads the program's name, or its file's path, at one place.
    Reading tabTip(State*)
    {
        ClockTabBar* strip = window->centralArea()->tabBar()->strip();
        // A long name's tab reaches past the strip's end: the pointer rests near its start.
        const QRect tab = strip->tabRect(strip->currentIndex());
        return {toolTipAt(strip, QPoint(tab.left() + 30, tab.center().y())).remove(QLatin1Char('\n')), {}};
    }

    Reading windowMenu(State*)
    {
        QMenu* menu = openMenu({"Window"});
        if (!menu)
            return {};
        const QList<QAction*> actions = menu->actions();
        const auto entry = std::find_if(actions.cbegin(), actions.cend(), [](QAction* a) { return a->isCheckable(); });
        if (entry == actions.cend()) {
            closeMenu(menu);
            return {};
        }
        return readEntry(menu, *entry, QStringLiteral("1 "));
    }

    Reading recentFiles(State* program)
    {
        history.add(program->getFileName(), 0);
        QMenu* menu = openMenu({"File", "Recent Files"});
        if (!menu || menu->actions().isEmpty())
            return {};
        return readEntry(menu, menu->actions().first(), QString());
    }

    // The program's button on the palette's "Programs" page, opened with a click on its title;
    // the palette keeps the width it had.
    Reading palette(State* program)
    {
        Library* library = window->library();
        const int width = library->width();
        QToolBox* box = library->toolBox();
        const int programsPage = box->count() - 1;
        for (QAbstractButton* title : box->findChildren<QAbstractButton*>()) {
            if (title->parentWidget() == box && title->text() == box->itemText(programsPage))
                QTest::mouseClick(title, Qt::LeftButton);
        }
        EXPECT_EQ(box->currentIndex(), programsPage);
        ToolButton* button = library->categories().last()->button(int(program->getId()));
        if (!button)
            return {};
        // The page's layout, then the window's, settle in requests posted one after the other.
        for (int settle = 0; settle < 3; ++settle)
            QCoreApplication::processEvents();
        EXPECT_EQ(library->width(), width) << "the palette's width";
        const QStringList texts = drawnTexts(*button);
        Reading r{texts.value(0), {}};
        EXPECT_EQ(texts.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
        if (r.shown.contains(QChar(0x2026)))
            r.tip = toolTipAt(button, button->rect().center()).remove(QLatin1Char('\n'));
        return r;
    }

protected:
    QTemporaryDir dir;
};

TEST_F(ProgramNameTest, AProgramsNameShowsAsWrittenInsideTheScreen)
{
    using Place = Reading (ProgramNameTest::*)(State*);
    const struct
    {
        const char* place;
        Place read;
        bool path; // the place shows the file's path, not the program's name
    } places[] = {
        {"the tab's tooltip", &ProgramNameTest::tabTip, true},
        {"the Window menu", &ProgramNameTest::windowMenu, false},
        {"File > Recent Files", &ProgramNameTest::recentFiles, true},
        {"the palette's Programs page", &ProgramNameTest::palette, false},
    };
    // The longest name a file system allows a file: 255 bytes with the extension.
    for (const QString& name : {MARKUP, MARKUP + QString(251 - MARKUP.size(), QLatin1Char('M'))}) {
        SCOPED_TRACE(name.size());
        // A window of its own for each name: the palette's page measures its buttons when it is
        // first opened.
        window = std::make_unique<MainWindow>(false, 0, 0);
        showWindow();
        const QString path = QDir(dir.path()).filePath(name + QStringLiteral(".tsn"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TESVIEW_EXAMPLES "/maths.tsn"), path));
        window->loadOrSayWhy(path);
        auto* program = dynamic_cast<State*>(window->currentSheet());
        ASSERT_NE(program, nullptr);
        ASSERT_EQ(program->getFileName(), path);
        for (const auto& p : places) {
            SCOPED_TRACE(p.place);
            EXPECT_TRUE(readsAsWritten((this->*p.read)(program), p.path ? path : name));
        }
        window->removeState(program);
    }
}

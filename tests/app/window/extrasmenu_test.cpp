/*
 * Drives the Extras and Help menus of a real main window: menu order, language choice, and the
 * entries that need a robot link. The fixture puts its own languages, current language and
 * catalogue directory into the TesView globals before the window fixture sets up, and restores
 * them after it has torn down. Tests that need another set of languages drop the window, change
 * the map and build a new one.
 */
#include "comcenter.h"
#include "extrasmenu.h"
#include "helpmenu.h"
#include "support/controls.h"
#include "support/windowfixture.h"

#include <QActionGroup>
#include <QFile>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>

namespace {

class ExtrasMenuTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        // Saved before anything is overwritten, in the order TearDown ties them back; the three
        // assignments below replace all of them.
        saved = {TesView::LANGUAGES, TesView::currentLanguage, TesView::TRANSLATIONSDIR};
        // QMap iterates by key, so entries come in the order de, en, fr, nl whatever their names.
        // French has an empty name and must not appear in the menu.
        TesView::LANGUAGES = {{"de", "Deutsch"}, {"en", "English"}, {"fr", ""}, {"nl", "Nederlands"}};
        TesView::currentLanguage = "en";
        TesView::TRANSLATIONSDIR = catalogues.path();
        // Opening for writing creates the file, and an empty one is enough for German to count as
        // present. There is no nl.qm and no en.qm, which the language test relies on.
        QFile de(catalogues.filePath("de.qm"));
        ASSERT_TRUE(de.open(QIODevice::WriteOnly));
        WindowFixture::SetUp();
        showWindow();
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        std::tie(TesView::LANGUAGES, TesView::currentLanguage, TesView::TRANSLATIONSDIR) = saved;
        TesView::comCenter = nullptr;
    }
    // Finds an entry by its exact text and returns null when there is none; a shortened entry
    // cannot be found this way.
    QAction* language(const QString& name) const
    {
        for (QAction* a : menu<ExtrasMenu>()->languages()->actions()) {
            if (a->text() == name)
                return a;
        }
        return nullptr;
    }
    QTemporaryDir catalogues;
    std::tuple<QMap<QString, QString>, QString, QString> saved;
};

} // namespace

TEST_F(ExtrasMenuTest, MenuOrderAndLanguagesWithNames)
{
    QStringList titles;
    for (QAction* a : window->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&View", "E&xtras", "&Window", "&Help"}));
    QStringList names;
    for (QAction* a : menu<ExtrasMenu>()->languages()->actions())
        names << a->text();
    EXPECT_EQ(names, QStringList({"Deutsch", "English", "Nederlands"})); // no entry without a name
    EXPECT_TRUE(language("English")->isChecked());
}

TEST_F(ExtrasMenuTest, LanguageChoiceNeedsItsCatalogueExceptTheSourceLanguage)
{
    // Dutch is in the map but has no catalogue in the directory, so the choice is refused and the
    // current language stays as it was.
    EXPECT_EQ(unbroken(messageAfter([this] { chooseEntry({"Extras", "Languages"}, "Nederlands"); })),
              QString("Translationfile %1/nl.qm not found.").arg(catalogues.path()));
    EXPECT_EQ(TesView::currentLanguage, "en");
    EXPECT_TRUE(language("English")->isChecked()); // the mark goes back to the language in force
    EXPECT_EQ(messageAfter([this] {
                  chooseEntry({"Extras", "Languages"}, "Deutsch");
              }),
              "Restart the application to let the new settings take effect.");
    EXPECT_EQ(TesView::currentLanguage, "de");
    EXPECT_EQ(messageAfter([this] {
                  chooseEntry({"Extras", "Languages"}, "Deutsch");
              }),
              ""); // the checked entry again: nothing to say
    // English is accepted although the directory holds no en.qm: the source language needs no
    // catalogue.
    EXPECT_EQ(messageAfter([this] {
                  chooseEntry({"Extras", "Languages"}, "English");
              }),
              "Restart the application to let the new settings take effect.");
    EXPECT_EQ(TesView::currentLanguage, "en");
}

TEST_F(ExtrasMenuTest, WithoutLanguagesOnlyOptionsAndShutdown)
{
    // The existing window was built with the fixture's languages, so it is replaced by one built
    // after the map is emptied.
    window.reset();
    TesView::LANGUAGES.clear();
    window = std::make_unique<MainWindow>(false, 0, 0);
    QStringList entries;
    for (QAction* a : menu<ExtrasMenu>()->actions())
        entries << a->text();
    EXPECT_EQ(entries, QStringList({"Options", "Shutdown Tesvaron"}));
}

// A language's name as long as the languages file may make it: its entry is shortened with "…"
// inside the screen, and resting the pointer on it shows the whole name.
TEST_F(ExtrasMenuTest, ALongLanguageNameIsShortenedAndWholeInItsTooltip)
{
    // 15 characters and 241 times L make 256. Qt menus read an ampersand as a mnemonic mark, so
    // the tooltip check also shows that it is not lost.
    const QString name = QStringLiteral("Plattd\u00fc\u00fctsch & ") + QString(241, QLatin1Char('L'));
    ASSERT_EQ(name.size(), 256);
    window.reset();
    TesView::LANGUAGES.insert("nds", name);
    window = std::make_unique<MainWindow>(false, 0, 0);
    showWindow();
    QMenu* languages = openMenu({"Extras", "Languages"});
    ASSERT_NE(languages, nullptr);
    const QRect screen = languages->screen()->geometry();
    EXPECT_TRUE(screen.contains(languages->geometry())) << languages->width() << " pixels wide";
    const QList<QAction*> entries = languages->actions();
    // Looked up by the language code in the action's data, because the text shown is no longer the
    // full name.
    const auto entry =
        std::find_if(entries.cbegin(), entries.cend(), [](QAction* a) { return a->data().toString() == "nds"; });
    ASSERT_NE(entry, entries.cend());
    const QString shown = entryName(*entry);
    // Without its last character, the ellipsis, the entry must be an unchanged beginning of the
    // name.
    EXPECT_TRUE(shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1))) << shown.toStdString();
    // Line feeds are taken out before comparing, so the tooltip may wrap the name anywhere.
    EXPECT_EQ(toolTipAt(languages, languages->actionGeometry(*entry).center()).remove(QLatin1Char('\n')).toStdString(),
              name.toStdString());
    closeMenu(languages);
}

TEST_F(ExtrasMenuTest, ShutdownAndInfoNeedTheRobot)
{
    // Without a link and then with one that never connected.
    ComCenter com;
    // The cast gives both list elements the type ComCenter*. Each menu is opened anew on each pass
    // and its entry is checked while the menu is open.
    for (ComCenter* link : {static_cast<ComCenter*>(nullptr), &com}) {
        TesView::comCenter = link;
        QMenu* extras = openMenu({"Extras"});
        ASSERT_NE(extras, nullptr);
        EXPECT_FALSE(findEntry(extras->actions(), "Shutdown Tesvaron")->isEnabled());
        closeMenu(extras);
        QMenu* help = openMenu({"Help"});
        ASSERT_NE(help, nullptr);
        EXPECT_FALSE(findEntry(help->actions(), "Info")->isEnabled());
        closeMenu(help);
    }
}

TEST_F(ExtrasMenuTest, ContentsAsksForTopicZero)
{
    // Any start value but 0 would do: it shows that the menu entry set the topic.
    TesView::currentHelpTopic = 17;
    chooseEntry({"Help"}, "Contents");
    EXPECT_EQ(TesView::currentHelpTopic, 0);
}

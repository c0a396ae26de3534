/*
 * Checks how loadLanguages() fills the global map from language code to language name, and that
 * the built German catalogue translates. The function reads languages.xml in the directory named
 * by TesView::TRANSLATIONSDIR and puts its entries in TesView::LANGUAGES, so a test sets the first
 * and clears the second before it loads. The input is either the built translations or a file,
 * pipe or folder made in a temporary directory.
 */
#include "settings.h"
#include "support/globalsguard.h"
#include "support/pipewait.h"
#include "support/warningcatcher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace {

// Where the build puts the catalogues and the languages file: beside bin/.
const QString kBuiltTranslations = QStringLiteral(TESVIEW_BIN_DIR "/../translations");

TEST(Languages, TheShippedFileOffersEnglishAndGerman)
{
    GlobalsGuard guard;
    TesView::LANGUAGES.clear();
    TesView::TRANSLATIONSDIR = kBuiltTranslations;
    ASSERT_TRUE(loadLanguages());
    EXPECT_EQ(TesView::LANGUAGES, (QMap<QString, QString>{{"de", "Deutsch"}, {"en", "English"}}));
}

TEST(Languages, LanguagesFileCases)
{
    const struct
    {
        const char* name;
        // No value means that the file is not created, an empty array that it exists with no
        // bytes; neither loads.
        std::optional<QByteArray> contents;
        bool loaded;
        QMap<QString, QString> languages;
    } cases[] = {
        {"any root, later code wins, no text, no code, other elements",
         R"(<list><language code="fr">Fran&#231;ais</language><language code="fr">French</language>)"
         R"(<language code="it"/><language>Nameless</language><other code="xx">X</other></list>)",
         true,
         {{"fr", "French"}, {"it", ""}}},
        {"damaged after the first entry",
         R"(<list><language code="nl">Nederlands</language><language code=)",
         true,
         {{"nl", "Nederlands"}}},
        {"a document type declaration and a start tag without its slash",
         R"(<!DOCTYPE list [<!ENTITY name "a]b">]><list><language code="nl">Nederlands</language>)"
         R"(<language code="de"><b>Deutsch</b></language><language code="fr">Fran)" "\xC3\xA7" R"(ais</list>)",
         true,
         {{"nl", "Nederlands"}, {"de", "Deutsch"}, {"fr", QStringLiteral("Fran\u00e7ais")}}},
        {"missing", std::nullopt, false, {}},
        {"empty", QByteArray(), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalsGuard guard;
        QTemporaryDir dir;
        TesView::TRANSLATIONSDIR = dir.path();
        TesView::LANGUAGES.clear();
        if (c.contents) {
            // The file object ends with this block, which closes it and flushes the bytes before
            // the load reads them.
            QFile file(dir.filePath(QStringLiteral("languages.xml")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.contents);
        }
        // Damage alone does not make the load fail: the file cut off inside its second entry still
        // gives true and keeps nl.
        EXPECT_EQ(loadLanguages(), c.loaded);
        EXPECT_EQ(TesView::LANGUAGES, c.languages);
    }
}

TEST(Languages, GermanCatalogueIsBuiltUnderTheLanguagesCode)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral("de"), kBuiltTranslations));
    EXPECT_EQ(german.translate("AboutDialog", "Done"), QStringLiteral("Fertig"));
    EXPECT_EQ(german.translate("SplashScreen", "Loading ..."), QStringLiteral("Wird geladen ..."));
    // translate() returns a null string for a text it does not know, so this equality shows that
    // the catalogue holds the entry, though both languages read alike.
    EXPECT_EQ(german.translate("SplashScreen", "Version %1.%2 Build %3"), QStringLiteral("Version %1.%2 Build %3"));
    // A mended English text keeps the German one it had.
    EXPECT_EQ(german.translate("ExtrasMenu", "Do you really want to shut down Tesvaron?"),
              QStringLiteral("Wollen Sie Tesvaron wirklich herunterfahren?"));
}

// A pipe or folder in the languages file's place is passed over at once, with a word on standard
// error; the start does not wait for a writer.
TEST(Languages, WhatIsNoRegularFileIsPassedOver)
{
    GlobalsGuard guard;
    QTemporaryDir dir;
    TesView::TRANSLATIONSDIR = dir.path();
    const QString fileName = dir.filePath(QStringLiteral("languages.xml"));
    const struct
    {
        const char* name;
        std::function<bool()> make;
    } cases[] = {
        {"named pipe", [&] { return ::mkfifo(QFile::encodeName(fileName).constData(), 0600) == 0; }},
        {"folder", [&] { return QDir().mkdir(fileName); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // QFile::remove takes away the pipe of the first case but not a folder, which the next
        // line removes; mkdir would fail on a name still in use.
        QFile::remove(fileName);
        QDir(fileName).removeRecursively();
        ASSERT_TRUE(c.make());
        TesView::LANGUAGES.clear();
        WarningCatcher warnings;
        // Opening a pipe for reading normally blocks until a writer opens it, so the load runs
        // under a time limit, and no value means that it did not return in time.
        const std::optional<bool> loaded =
            withinSeconds<bool>([] { return loadLanguages(); }, [&] { releaseReader(fileName); });
        EXPECT_TRUE(loaded.has_value()) << "the read waited on the file";
        EXPECT_FALSE(loaded.value_or(false));
        EXPECT_TRUE(TesView::LANGUAGES.isEmpty());
        // Comparing all the messages joined demands this one warning and no other.
        EXPECT_EQ(warnings.messages().join('\n').toStdString(),
                  QStringLiteral("Passed over the languages file %1: Not a regular file (a folder, pipe or device)")
                      .arg(fileName)
                      .toStdString());
    }
}

} // namespace

#include "settings.h"
#include "support/globalsguard.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

#include <optional>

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
            QFile file(dir.filePath(QStringLiteral("languages.xml")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.contents);
        }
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
    EXPECT_EQ(german.translate("SplashScreen", "Version %1.%2 Build %3"), QStringLiteral("Version %1.%2 Build %3"));
    // A mended English text keeps the German one it had.
    EXPECT_EQ(german.translate("ExtrasMenu", "Do you really want to shut down Tesvaron?"),
              QStringLiteral("Wollen Sie Tesvaron wirklich herunterfahren?"));
}

} // namespace

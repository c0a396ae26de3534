#include "gamesound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

const QString kBinDir = QStringLiteral(TESVIEW_BIN_DIR);

} // namespace

TEST(GameSound, TheBackEndBesideTheBinariesMakesEffectsForTheSoundFiles)
{
    const GameSound sound(kBinDir);
    ASSERT_TRUE(sound.isLoaded());
    QObject owner;
    const QString file = kBinDir + QStringLiteral("/g1.est");
    QObject* effect = sound.makeEffect(file, &owner);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->parent(), &owner);
    EXPECT_EQ(effect->property("source").toUrl(), QUrl::fromLocalFile(file));
    // Playing needs no audio device to be asked for; an object that is not an effect is ignored.
    sound.play(effect);
    sound.play(&owner);
    sound.play(nullptr);
}

TEST(GameSound, WithoutAWorkingBackEndEverySoundIsSilent)
{
    QTemporaryDir empty;
    QTemporaryDir broken;
    ASSERT_TRUE(empty.isValid() && broken.isValid());
    QFile junk(broken.filePath(QStringLiteral("libtesgamesound.so")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();

    // No directory is not the working directory, even where the back end lies there.
    const QString working = QDir::currentPath();
    QDir::setCurrent(kBinDir);
    for (const QString& dir : {empty.path(), broken.path(), QString()}) {
        const GameSound sound(dir);
        EXPECT_FALSE(sound.isLoaded()) << dir.toStdString();
        EXPECT_FALSE(sound.hasOutput()) << dir.toStdString();
        QObject owner;
        EXPECT_EQ(sound.makeEffect(kBinDir + QStringLiteral("/g1.est"), &owner), nullptr) << dir.toStdString();
        sound.play(&owner);
    }
    QDir::setCurrent(working);
}

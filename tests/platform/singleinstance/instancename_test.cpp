#include "instancename.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(InstanceName, SocketNameSeparatesUsersAndDisplays)
{
    const QString id = QStringLiteral("Kalvo Lernova Tesvaron View");
    struct Case
    {
        const char* user;
        const char* display;
        const char* expected;
    };
    const Case cases[] = {
        {"alice", ":0", "Kalvo_Lernova_Tesvaron_View-alice-_0"},
        {"bob", ":0", "Kalvo_Lernova_Tesvaron_View-bob-_0"},
        {"alice", ":1.0", "Kalvo_Lernova_Tesvaron_View-alice-_1.0"},
        {"alice", "", "Kalvo_Lernova_Tesvaron_View-alice"},
        {"../evil", "host/x:0", "Kalvo_Lernova_Tesvaron_View-.._evil-host_x_0"},
    };
    QStringList seen;
    for (const Case& c : cases) {
        const QString name = InstanceName::socketName(id, QString::fromUtf8(c.user), QString::fromUtf8(c.display));
        EXPECT_EQ(name, QString::fromUtf8(c.expected)) << c.user << " " << c.display;
        EXPECT_FALSE(seen.contains(name));
        seen << name;
    }
}

TEST(InstanceName, CurrentUserAndPrivateDirectory)
{
    EXPECT_FALSE(InstanceName::currentUserName().isEmpty());
    const QString dir = InstanceName::privateSocketDirectory();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_TRUE(InstanceName::isPrivateDirectory(dir));
}

TEST(InstanceName, EnsurePrivateDirectoryTightensOrRefuses)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString created = base.filePath(QStringLiteral("new"));
    EXPECT_TRUE(InstanceName::ensurePrivateDirectory(created));
    EXPECT_TRUE(InstanceName::isPrivateDirectory(created));

    const QString open = base.filePath(QStringLiteral("open"));
    ASSERT_TRUE(QDir().mkdir(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    EXPECT_FALSE(InstanceName::isPrivateDirectory(open));
    EXPECT_TRUE(InstanceName::ensurePrivateDirectory(open));
    EXPECT_TRUE(InstanceName::isPrivateDirectory(open));

    const QString link = base.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(created, link));
    EXPECT_FALSE(InstanceName::ensurePrivateDirectory(link));

    const QString file = base.filePath(QStringLiteral("file"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(InstanceName::ensurePrivateDirectory(file));
    EXPECT_FALSE(InstanceName::ensurePrivateDirectory(QString()));
}

TEST(InstanceName, OverlongSocketPathFallsBackToAHash)
{
    const QString dir = QStringLiteral("/tmp/") + QString(40, u'd');
    const QString shortPath = InstanceName::socketPath(dir, QStringLiteral("app-user"));
    EXPECT_EQ(shortPath, dir + QStringLiteral("/app-user"));

    const QString longA = InstanceName::socketPath(dir, QString(80, u'a') + QStringLiteral("-alice"));
    const QString longB = InstanceName::socketPath(dir, QString(80, u'a') + QStringLiteral("-bob"));
    EXPECT_TRUE(longA.startsWith(dir + QStringLiteral("/si-")));
    EXPECT_LE(QFile::encodeName(longA).size(), 100);
    EXPECT_NE(longA, longB);
}

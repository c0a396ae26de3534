#include "keepbeside.h"

#include "core/heldfolder.h"
#include "support/otheruser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t TEACHER = 4242, PUPIL = 65534;
constexpr gid_t CLASS = 4300;

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

bool make(const QString& name, uid_t uid, gid_t gid, mode_t mode, const QByteArray& bytes = {})
{
    const bool made = bytes.isNull() ? QDir().mkdir(name) : [&] {
        QFile f(name);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }();
    return made && ::chown(encoded(name).constData(), uid, gid) == 0 && ::chmod(encoded(name).constData(), mode) == 0;
}

} // namespace

// The teacher's home may be changed by the class group, and the settings file in it is a link to a
// file of the teacher's private folder. Where a pupil made the link, the copy of what cannot be read
// is refused with whose link it is, and nothing is made in the private folder; where the teacher
// made it, the file it leads to is kept beside itself.
TEST(KeepBeside, FollowsOnlyTheLinksASaveFollows)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    for (const uid_t linkOwner : {PUPIL, TEACHER}) {
        SCOPED_TRACE(linkOwner == PUPIL ? "the pupil's link" : "the teacher's link");
        QTemporaryDir dir;
        ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
        const QString home = dir.filePath("home"), secrets = dir.filePath("private");
        ASSERT_TRUE(make(home, TEACHER, CLASS, 02770));
        ASSERT_TRUE(make(secrets, TEACHER, CLASS, 0700));
        ASSERT_TRUE(make(secrets + "/secret.txt", TEACHER, CLASS, 0600, "the teacher's secret"));
        const QString settings = home + "/.tesview.ini";
        ASSERT_TRUE(QFile::link(secrets + "/secret.txt", settings));
        ASSERT_EQ(::lchown(encoded(settings).constData(), linkOwner, CLASS), 0);

        const QString said = asUser({TEACHER, CLASS}, {CLASS}, RLIM_INFINITY, [&] {
            QString keptAs, reason;
            return keepBeside(settings, &keptAs, &reason) ? keptAs.toUtf8() : "refused: " + reason.toUtf8();
        });
        const QStringList kept = QDir(secrets).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        if (linkOwner == PUPIL) {
            EXPECT_EQ(said.toStdString(), ("refused: " + HeldFolder::foreignLinkText(settings)).toStdString());
            EXPECT_EQ(kept, QStringList({"secret.txt"}));
        } else {
            ASSERT_EQ(kept.size(), 2);
            EXPECT_EQ(said.toStdString(), (secrets + '/' + kept.last()).toStdString());
            EXPECT_TRUE(kept.last().startsWith("secret.txt.unreadable-"));
            QFile copy(said);
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
            EXPECT_EQ(copy.readAll(), "the teacher's secret");
            struct stat st = {};
            ASSERT_EQ(::stat(encoded(said).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0600u);
        }
    }
}

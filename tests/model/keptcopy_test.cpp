#include "core/atomicfile.h"
#include "core/copyname.h"
#include "core/descriptor.h"
#include "core/keptcopy.h"
#include "support/callstop.h"
#include "support/fileidentity.h"
#include "support/fusemount.h"
#include "support/loopstick.h"
#include "support/otheruser.h"
#include "support/ownmounts.h"
#include "support/systemcallfilter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <sys/acl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Users and groups of a class at school, by number: nobody needs to know them by name.
constexpr uid_t PUPIL = 65534, TEACHER = 4242, CLASSMATE = 4444, OUTSIDER = 4445, PUPIL3 = 4446, CHOIRSINGER = 4447;
constexpr gid_t PUPILS = 65534, CLASS = 4300, TEACHERS = 4301, CHOIR = 4302;

const Account pupil{PUPIL, PUPILS}, teacher{TEACHER, TEACHERS};

QByteArray encoded(const QString& name)
{
    return QFile::encodeName(name);
}

QByteArray contents(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file, owned as given, with its old contents.
void makeFile(const QString& name, const QByteArray& bytes, Account owner, mode_t mode)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    f.close();
    ASSERT_EQ(::chown(encoded(name).constData(), owner.uid, owner.gid), 0);
    ASSERT_EQ(::chmod(encoded(name).constData(), mode), 0);
}

void makeFolder(const QString& name, Account owner, mode_t mode)
{
    ASSERT_TRUE(QDir().mkpath(name));
    ASSERT_EQ(::chown(encoded(name).constData(), owner.uid, owner.gid), 0);
    ASSERT_EQ(::chmod(encoded(name).constData(), mode), 0);
}

QStringList copiesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name).filter(".tesview-backup-");
}

QString dataFolderIn(const QString& home)
{
    return home + "/.local/share/TesView/backups";
}

QByteArray saving(const QString& name, const QByteArray& bytes)
{
    QString reason;
    return writeFileAtomically(name, bytes, &reason) ? QByteArray() : reason.toUtf8();
}

// Saves bytes over name as the user, ended by the machine at the save's first write to the file
// itself, so that the copy of the old contents stays. False where the save was not cut there.
bool cutAtTheFirstWriteToTheFile(Account user, const std::vector<gid_t>& groups, const QString& name,
                                 const QByteArray& bytes, const QString& home = QString())
{
    const QByteArray file = identityOf(name);
    const QString said = asUser(
        user, groups, RLIM_INFINITY,
        [&] {
            if (!actAtCalls({{__NR_write}, {__NR_ftruncate}}, [file](int, const seccomp_notif& call) {
                    if (identityOf(qulonglong(call.data.args[0])) == file)
                        ::kill(::getpid(), SIGKILL);
                }))
                return QByteArrayLiteral("no filter");
            return saving(name, bytes);
        },
        home);
    return said == QString("killed by signal %1").arg(SIGKILL);
}

struct stat statOf(const QString& name)
{
    struct stat st = {};
    ::stat(encoded(name).constData(), &st);
    return st;
}

// What the message that a file cannot be loaded tells of the copies found for it, one after the
// other between '|': each one's path, and the name or path it was made of where that is another.
QByteArray told(const QList<KeptCopy::Found>& copies)
{
    QByteArrayList all;
    for (const KeptCopy::Found& copy : copies)
        all << encoded(copy.path) + (copy.madeOf.isEmpty() ? QByteArray() : " made of " + encoded(copy.madeOf));
    return all.join('|');
}

// The copies the user's message that name cannot be loaded names, as told() tells them.
QStringList copiesNamedFor(Account user, const QString& name, const QString& home)
{
    return asUser(
               user, {}, RLIM_INFINITY, [&] { return told(KeptCopy::copiesOf(name)); }, home)
        .split('|', Qt::SkipEmptyParts);
}

// The path of a copy as told() tells it.
QString pathOf(const QString& toldCopy)
{
    return toldCopy.section(" made of ", 0, 0);
}

// The contents of the copies, one after the other, between '|'.
std::string contentsOf(const QStringList& toldCopies)
{
    QByteArrayList all;
    for (const QString& copy : toldCopies)
        all << contents(pathOf(copy));
    return all.join('|').toStdString();
}

// Whether the user may read the file.
bool reads(Account user, const std::vector<gid_t>& groups, const QString& name)
{
    return asUser(user, groups, RLIM_INFINITY,
                  [&] {
                      QFile file(name);
                      return file.open(QIODevice::ReadOnly) ? QByteArray("reads") : QByteArray("may not read");
                  })
        == "reads";
}

// A program, who saves it in place, and where the copy of its old contents goes.
struct CopyCase
{
    const char* what;
    Account folderOwner;
    mode_t folderMode;
    Account fileOwner;
    mode_t fileMode;
    // Its ACL, as setfacl takes it, where it has one beyond its mode.
    const char* acl;
    std::vector<gid_t> ownerGroups;
    Account saver;
    std::vector<gid_t> saverGroups;
    // The file has a second name, so that even its owner saves it in place.
    bool secondName;
    bool beside;
    // Reached through a share (bindfs, with these options) whose kernel side checks the mode bits
    // alone, not the ACL.
    QStringList share = {};
};

} // namespace

// Every name or path gets a stem of its own, which fits a folder's names with the rest of a copy's
// name: '%', '/' and '~' cannot make two names alike, nor a written-out name the cut form of a long
// one; the stem reads back as the name or path, a cut one as its start. Which file a copy was made
// of, its name tells by the file's identity, not by its stem; a copy of a file without one (no
// birth time) has the same shape, is found by its stem and taken for no file's.
TEST(CopyNameTest, ACopysNameTellsItsFileAndItsStemItsName)
{
    const QByteArray longName = QByteArray(220, 'q') + ".tsn";
    const QByteArray cutForm =
        longName.left(180) + '~' + QCryptographicHash::hash(longName, QCryptographicHash::Sha1).toHex().left(16);
    const QByteArray names[] = {"/S/x/a%b.tsn", "/S/x/a/b.tsn", "/S/x/a%2Fb.tsn", "/S/x/a~b.tsn", "a%7Eb.tsn",
                                longName,       cutForm,        "/S/" + longName, "/S/" + cutForm};
    QTemporaryDir dir;
    ASSERT_TRUE(QFile(dir.filePath("a")).open(QIODevice::WriteOnly)
                && QFile(dir.filePath("b")).open(QIODevice::WriteOnly));
    const Descriptor a(::open(encoded(dir.filePath("a")).constData(), O_RDONLY | O_CLOEXEC)),
        b(::open(encoded(dir.filePath("b")).constData(), O_RDONLY | O_CLOEXEC));
    const QByteArray identity = CopyName::identityOf(a.get());
    ASSERT_FALSE(identity.isEmpty());
    ASSERT_NE(CopyName::identityOf(b.get()), identity);
    QByteArrayList stems;
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray stem = CopyName::stemOf(name);
        EXPECT_FALSE(stems.contains(stem));
        stems << stem;
        const QByteArray copy = CopyName::randomName(stem, identity);
        EXPECT_LE(copy.size(), 255);
        EXPECT_TRUE(copy.startsWith(stem + ".tesview-backup-"));
        EXPECT_TRUE(CopyName::isCopyOf(copy, stem, identity));
        EXPECT_TRUE(CopyName::isCopyOf(copy, {}, identity));
        EXPECT_FALSE(CopyName::isCopyOf(copy, stem + 'x', identity));
        EXPECT_FALSE(CopyName::isCopyOf(copy, stem, CopyName::identityOf(b.get())));
        EXPECT_FALSE(CopyName::isCopyOf(copy + ".tesview-save-7q", stem, identity));
        EXPECT_TRUE(CopyName::isCopyNamed(copy, stem));
        EXPECT_FALSE(CopyName::isCopyNamed(copy, stem + 'x'));
        // The name or path it was made under, whole, or a long one's start where its stem was cut.
        const QByteArray under = CopyName::madeUnder(copy);
        if (name.size() < 150) {
            EXPECT_EQ(under, name);
        } else {
            EXPECT_TRUE(under == name
                        || (under.endsWith("\u2026") && name.startsWith(under.chopped(3)) && under.size() > 150))
                << under.toStdString();
        }
        EXPECT_FALSE(CopyName::isCopyNamed(copy + ".tesview-save-7q", stem));
        const QByteArray unknown = CopyName::randomName(stem, {});
        EXPECT_TRUE(CopyName::isCopyNamed(unknown, stem));
        EXPECT_FALSE(CopyName::isCopyOf(unknown, stem, identity));
        EXPECT_FALSE(CopyName::isCopyOf(unknown, stem, {}));
        EXPECT_FALSE(CopyName::isCopyOf(copy, stem, {}));
    }
}

// A save in place is cut at its first write to the program, so that the copy of the old program
// stays. Whoever the program lets in or keeps out, by its group, its other bits, its ACL's entries and
// mask, the copy is read by the saver and, beside the program, by the program's owner: by no one
// else. On a share that keeps the ACL but lets the mode bits alone decide, where the mask would read
// as the group's, it is the saver's alone. In the data folder (where the saver may not write the
// program's folder, the program has several names, or the share makes every new file readable to
// all and keeps it so) it is the saver's alone: the folder is closed to others (also one an earlier
// run left open), though the home (0755, as useradd makes it) is not.
TEST(KeptCopyTest, ACopyIsReadOnlyByTheSaverAndTheFilesOwner)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    const Account root{0, 0}, classFolder{0, CLASS};
    const CopyCase cases[] = {
        {"the teacher's class program, the pupil in the class",
         classFolder,
         02775,
         {TEACHER, CLASS},
         0660,
         nullptr,
         {},
         pupil,
         {CLASS},
         false,
         true},
        {"a named reader whom the mask shuts out",
         teacher,
         0755,
         teacher,
         0600,
         "u::rw,u:4446:r,g::r,m::-,o::-",
         {},
         teacher,
         {},
         true,
         false},
        {"a named group whom the mask shuts out",
         teacher,
         0755,
         teacher,
         0600,
         "u::rw,g::r,g:4302:r,m::-,o::-",
         {},
         teacher,
         {},
         true,
         false},
        {"a program others may write, saved by one outside its group",
         root,
         01777,
         {TEACHER, CLASS},
         0606,
         nullptr,
         {},
         pupil,
         {},
         false,
         true},
        {"the same, its folder closed to the saver",
         classFolder,
         02775,
         {TEACHER, CLASS},
         0606,
         nullptr,
         {},
         pupil,
         {},
         false,
         false},
        {"a named entry for the saver, its folder closed to the saver",
         classFolder,
         02775,
         {TEACHER, CLASS},
         0604,
         "u::rw,u:65534:rw,g::-,m::rw,o::r",
         {},
         pupil,
         {},
         false,
         false},
        {"an owner in the program's group, which may not read it",
         classFolder,
         02775,
         {TEACHER, CLASS},
         0604,
         "u::rw,u:65534:rw,g::-,m::rw,o::r",
         {CLASS},
         pupil,
         {CLASS},
         false,
         true},
        {"the teacher's class program on a share, the pupil in the class",
         classFolder,
         02775,
         {TEACHER, CLASS},
         0660,
         nullptr,
         {},
         pupil,
         {CLASS},
         false,
         true,
         {"bindfs"}},
        {"the same on a share that makes new files readable to all, and keeps them so",
         classFolder,
         02775,
         {TEACHER, CLASS},
         0660,
         nullptr,
         {},
         pupil,
         {CLASS},
         false,
         false,
         {"bindfs", "--create-with-perms=go+r", "--chmod-ignore", "--xattr-none"}},
    };
    const QByteArray old = "<model>the old program</model>";
    QString notMounted;
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir, home;
        ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
        ASSERT_EQ(::chmod(encoded(home.path()).constData(), 0755), 0);
        // An earlier run made the data folder as the umask let it.
        makeFolder(dataFolderIn(home.path()), c.saver, 0755);
        // Made beneath the share, whose options may not let the modes be set through it.
        const QString made = dir.filePath("class");
        makeFolder(made, c.folderOwner, c.folderMode);
        makeFile(made + "/program.tsn", old, c.fileOwner, c.fileMode);
        if (c.acl) {
            const acl_t acl = ::acl_from_text(c.acl);
            ASSERT_NE(acl, nullptr);
            EXPECT_EQ(::acl_set_file(encoded(made + "/program.tsn").constData(), ACL_TYPE_ACCESS, acl), 0);
            ::acl_free(acl);
        }
        if (c.secondName) {
            ASSERT_EQ(::link(encoded(made + "/program.tsn").constData(), encoded(made + "/second.tsn").constData()), 0);
        }
        std::unique_ptr<FuseMount> share;
        if (!c.share.isEmpty()) {
            share = std::make_unique<FuseMount>(dir.path(), c.share);
            if (!share->mounted() || !share->letOthersIn()) {
                notMounted = FuseMount::error();
                continue;
            }
        }
        const QString folder = share ? share->path("class") : made, program = folder + "/program.tsn";

        ASSERT_TRUE(cutAtTheFirstWriteToTheFile(c.saver, c.saverGroups, program, "<model>new</model>", home.path()));
        const QString kept = c.beside ? folder : dataFolderIn(home.path());
        const QStringList copies = copiesIn(kept);
        ASSERT_EQ(copies.size(), 1) << kept.toStdString();
        if (!c.beside) {
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden).filter(".tesview-"), QStringList());
        }
        const QString copy = kept + '/' + copies.first();
        EXPECT_EQ(contents(copy), old);
        EXPECT_TRUE(reads(c.saver, c.saverGroups, copy));
        EXPECT_EQ(reads(c.fileOwner, c.ownerGroups, copy), c.fileOwner.uid == c.saver.uid || (c.beside && !share));
        const struct
        {
            const char* who;
            Account user;
            std::vector<gid_t> groups;
        } others[] = {{"a classmate", {CLASSMATE, CLASS}, {CLASS}},
                      {"a named reader", {PUPIL3, PUPIL3}, {}},
                      {"a member of a named group", {CHOIRSINGER, CHOIR}, {CHOIR}},
                      {"an outsider", {OUTSIDER, OUTSIDER}, {}}};
        for (const auto& other : others) {
            if (other.user.uid != c.saver.uid) {
                EXPECT_FALSE(reads(other.user, other.groups, copy)) << other.who;
            }
        }
        struct stat st = {};
        if (!c.beside && ::stat(encoded(kept).constData(), &st) == 0) {
            EXPECT_EQ(st.st_mode & 07777, 0700u);
        }
    }
    if (!notMounted.isEmpty())
        GTEST_SKIP() << "no share mounted, so that case not tried: " << notMounted.toStdString();
}

namespace {

// A file name as a save that cuts long names would cut it: its first 180 bytes, '~' and 16 hex
// digits of the SHA-1 of the whole.
QString cutFormOf(const QString& name)
{
    const QByteArray whole = encoded(name);
    return QFile::decodeName(whole.left(180) + '~'
                             + QCryptographicHash::hash(whole, QCryptographicHash::Sha1).toHex().left(16));
}

} // namespace

// A pupil's save of one teacher's program is cut at its first write to the program and leaves its
// copy, the only whole old program. Another program, whose name or path the first's copy could be
// taken for, neither names that copy as its own when it cannot be loaded, nor removes it when it is
// saved.
TEST(KeptCopyTest, OneFilesSaveNeitherNamesNorRemovesAnothersCopy)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    const QString longName = QString(220, 'q') + ".tsn";
    const struct
    {
        const char* what;
        QString first, second;
        // Where the pupil may not write the program's folder, the copy goes to the data folder.
        bool beside;
    } cases[] = {
        {"a name with '%' and a path of two folders, in the data folder", "x/a%b.tsn", "x/a/b.tsn", false},
        {"a long name and a name that spells its cut form, beside", longName, cutFormOf(longName), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir, home;
        ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
        const QString first = dir.filePath(c.first), second = dir.filePath(c.second);
        for (const QString& program : {first, second}) {
            const Account folderOwner = c.beside ? Account{0, CLASS} : teacher;
            makeFolder(QFileInfo(program).path(), folderOwner, c.beside ? 02775 : 0755);
            makeFile(program, "<model>" + encoded(QFileInfo(program).fileName()) + "</model>", teacher, 0664);
        }
        ASSERT_TRUE(cutAtTheFirstWriteToTheFile(pupil, {TEACHERS, CLASS}, first, "<model/>", home.path()));

        EXPECT_EQ(copiesNamedFor(pupil, second, home.path()), QStringList());
        EXPECT_EQ(asUser(
                      pupil, {TEACHERS, CLASS}, RLIM_INFINITY, [&] { return saving(second, "<model/>"); }, home.path())
                      .toStdString(),
                  "");
        EXPECT_EQ(contentsOf(copiesNamedFor(pupil, first, home.path())),
                  "<model>" + encoded(QFileInfo(first).fileName()).toStdString() + "</model>");
    }
}

// A pupil saves two teachers' programs of one name, each in a folder the pupil may not write, and
// each save is cut at its first write to the program: the copies in the pupil's data folder are
// told apart by the programs' whole paths, and each program's copy is found as its own (as the
// message that the program cannot be loaded names it).
TEST(KeptCopyTest, CopiesInTheDataFolderAreNamedByTheirPaths)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    QTemporaryDir dir, home;
    ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
    QStringList programs;
    for (const QString& folder : {dir.filePath("a"), dir.filePath("b")}) {
        const QString program = folder + "/program.tsn";
        makeFolder(folder, teacher, 0755);
        makeFile(program, "<model>" + encoded(folder) + "</model>", teacher, 0664);
        ASSERT_TRUE(cutAtTheFirstWriteToTheFile(pupil, {TEACHERS}, program, "<model/>", home.path()));
        EXPECT_TRUE(copiesIn(folder).isEmpty());
        programs << program;
    }
    for (const QString& program : programs) {
        SCOPED_TRACE(program.toStdString());
        const QStringList copies = copiesNamedFor(pupil, program, home.path());
        ASSERT_EQ(copies.size(), 1) << copies.join('|').toStdString();
        EXPECT_TRUE(copies.first().startsWith(dataFolderIn(home.path()) + '/'));
        EXPECT_EQ(contents(copies.first()), "<model>" + encoded(QFileInfo(program).path()) + "</model>");
    }
}

// A class set of sticks copied from one master stick, plugged in one after the other at one place:
// their programs have the same path, inode number and birth time, so nothing tells one from the
// other. The first pupil's save of the program, which has a second name, is cut at its first write
// to it and leaves its copy in the data folder, perhaps the first pupil's only whole program. The
// second pupil's save of the same program on the second stick leaves that copy, as does a save by
// the program's other name (a clone mounted at another place); the program, when it cannot be
// loaded, names it.
TEST(KeptCopyTest, ASaveLeavesTheCopiesInTheDataFolderThatOtherSavesMade)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    const Account own{::geteuid(), ::getegid()};
    QTemporaryDir dir, home;
    const QString program = dir.filePath("STICK/program.tsn"), other = dir.filePath("STICK1/program.tsn");
    makeFolder(dir.filePath("STICK"), own, 0755);
    makeFolder(dir.filePath("STICK1"), own, 0755);
    makeFile(program, "<model>the first pupil's</model>", own, 0644);
    ASSERT_EQ(::link(encoded(program).constData(), encoded(other).constData()), 0);
    ASSERT_TRUE(cutAtTheFirstWriteToTheFile(own, {}, program, "<model/>", home.path()));
    const QString data = dataFolderIn(home.path());
    const QStringList kept = copiesIn(data);
    ASSERT_EQ(kept.size(), 1);
    const QString copy = data + '/' + kept.first();

    for (const QString& saved : {program, other}) {
        SCOPED_TRACE(saved.toStdString());
        // The second stick, whole.
        makeFile(program, "<model>the second pupil's</model>", own, 0644);
        EXPECT_EQ(asUser(
                      own, {}, RLIM_INFINITY, [&] { return saving(saved, "<model>new</model>"); }, home.path())
                      .toStdString(),
                  "");
        EXPECT_EQ(contents(program), "<model>new</model>");
        EXPECT_EQ(copiesIn(data).join('|').toStdString(), kept.first().toStdString());
        EXPECT_EQ(contents(copy), "<model>the first pupil's</model>");
    }
    EXPECT_EQ(copiesNamedFor(own, program, home.path()).join('|').toStdString(), copy.toStdString());
}

// A program has two names, in one folder or in two. A pupil's save by one name is cut at its first
// write to the program, and its copy goes to the data folder, named for that name's path: the
// program opened by its other name names the copy as made of the first name, and a save by either
// name leaves it (a clone of the stick could have either path).
TEST(KeptCopyTest, ACopyIsFoundByEveryNameOfItsFile)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    for (const bool apart : {false, true}) {
        SCOPED_TRACE(apart ? "in two folders" : "in one folder");
        QTemporaryDir dir, home;
        ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
        const QString folder = dir.filePath("class"), other = apart ? dir.filePath("other") : folder;
        const QString first = folder + "/a.tsn", second = other + "/b.tsn";
        makeFolder(folder, Account{0, CLASS}, 02775);
        makeFolder(other, Account{0, CLASS}, 02775);
        makeFile(first, "<model>old</model>", teacher, 0664);
        ASSERT_EQ(::link(encoded(first).constData(), encoded(second).constData()), 0);
        ASSERT_TRUE(cutAtTheFirstWriteToTheFile(pupil, {TEACHERS, CLASS}, first, "<model/>", home.path()));

        const QStringList copies = copiesNamedFor(pupil, second, home.path());
        ASSERT_EQ(copies.size(), 1);
        EXPECT_EQ(copies.first().toStdString(), (pathOf(copies.first()) + " made of " + first).toStdString());
        EXPECT_EQ(contentsOf(copies), "<model>old</model>");
        for (const QString& name : {second, first}) {
            EXPECT_EQ(
                asUser(
                    pupil, {TEACHERS, CLASS}, RLIM_INFINITY, [&] { return saving(name, "<model/>"); }, home.path())
                    .toStdString(),
                "");
            EXPECT_TRUE(QFile::exists(pathOf(copies.first()))) << name.toStdString();
        }
    }
}

namespace {

// A system call that names a path, and which of its arguments does.
struct PathCall
{
    long number;
    int argument;
};

// Every call by which a process may look at a path, on this machine.
std::vector<PathCall> pathCalls()
{
    std::vector<PathCall> calls = {{__NR_openat, 1}, {__NR_statx, 1}, {__NR_faccessat, 1}, {__NR_readlinkat, 1}};
#ifdef __NR_newfstatat
    calls.push_back({__NR_newfstatat, 1});
#endif
#ifdef __NR_fstatat64
    calls.push_back({__NR_fstatat64, 1});
#endif
#ifdef __NR_faccessat2
    calls.push_back({__NR_faccessat2, 1});
#endif
#ifdef __NR_openat2
    calls.push_back({__NR_openat2, 1});
#endif
#ifdef __NR_open
    calls.push_back({__NR_open, 0});
#endif
#ifdef __NR_stat
    calls.push_back({__NR_stat, 0});
#endif
#ifdef __NR_lstat
    calls.push_back({__NR_lstat, 0});
#endif
#ifdef __NR_access
    calls.push_back({__NR_access, 0});
#endif
    return calls;
}

// From here on, a system call of the calling thread that names place, or a path in it, ends the
// process before the call runs: a path on a mount that no longer answers is never waited for, and
// the test learns that it was asked. False where no filter can be set.
bool endAtAPathIn(const QByteArray& place)
{
    const std::vector<PathCall> calls = pathCalls();
    std::vector<CallMatch> matches;
    for (const PathCall& call : calls)
        matches.push_back({int(call.number)});
    return actAtCalls(matches, [calls, place](int, const seccomp_notif& call) {
        const auto named = std::find_if(calls.begin(), calls.end(),
                                        [&call](const PathCall& c) { return c.number == long(call.data.nr); });
        // Read by the kernel, as the call itself reads it: the caller's thread wrote the path, and
        // waits in the kernel meanwhile, where no sanitizer sees the hand-over.
        char path[4096] = {};
        iovec here{path, sizeof path - 1},
            there{reinterpret_cast<void*>(call.data.args[named->argument]), sizeof path - 1};
        if (::process_vm_readv(::getpid(), &here, 1, &there, 1, 0) <= 0)
            return;
        const QByteArray asked(path);
        if (asked == place || asked.startsWith(place + '/'))
            ::kill(::getpid(), SIGKILL);
    });
}

} // namespace

// A pupil's save of a teacher's program, in a folder the pupil may not write, is cut at its first
// write to the program, so that its copy stays in the pupil's data folder. Then the place of that
// program stops answering: the share it is on stops (its server's daemon stopped), or its folder is
// closed. The pupil's save of another program of the pupil's own, and the message that this program
// cannot be loaded, go on without asking that place anything: no system call of theirs names a path
// there (one that did, which would wait for the stopped share, ends them).
TEST(KeptCopyTest, ASaveAsksNoOtherFilesPlace)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    QString notMounted;
    for (const bool onShare : {true, false}) {
        SCOPED_TRACE(onShare ? "on a share whose server stopped" : "in a folder closed since");
        QTemporaryDir dir, home;
        ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
        const QString closed = dir.filePath("closed"), mine = dir.filePath("own/mine.tsn");
        makeFolder(closed + "/teacher", teacher, 0755);
        makeFile(closed + "/teacher/program.tsn", "<model>the teacher's</model>", teacher, 0666);
        makeFolder(dir.filePath("own"), pupil, 0755);
        makeFile(mine, "<model>the pupil's</model>", pupil, 0644);
        std::unique_ptr<FuseMount> share;
        if (onShare) {
            share = std::make_unique<FuseMount>(closed + "/teacher", QStringList{"bindfs"});
            if (!share->mounted() || !share->letOthersIn()) {
                notMounted = FuseMount::error();
                continue;
            }
        }
        const QString place = share ? share->path("").chopped(1) : closed;
        const QString program = share ? share->path("program.tsn") : closed + "/teacher/program.tsn";
        ASSERT_TRUE(cutAtTheFirstWriteToTheFile(pupil, {}, program, "<model/>", home.path()));
        ASSERT_EQ(copiesIn(dataFolderIn(home.path())).size(), 1);
        if (share) {
            ASSERT_TRUE(share->stopDaemon());
        } else {
            ASSERT_EQ(::chmod(encoded(closed).constData(), 0700), 0);
        }

        // Each in a process of its own, so that each is seen to ask nothing there.
        const auto watched = [&](const std::function<QByteArray()>& work) {
            return asUser(
                       pupil, {}, RLIM_INFINITY,
                       [&] { return endAtAPathIn(encoded(place)) ? work() : QByteArrayLiteral("no filter"); },
                       home.path())
                .toStdString();
        };
        EXPECT_EQ(watched([&] { return told(KeptCopy::copiesOf(mine)); }), "") << "the message";
        EXPECT_EQ(watched([&] { return saving(mine, "<model>new</model>"); }), "") << "the save";
        EXPECT_EQ(contents(mine), "<model>new</model>");
    }
    if (!notMounted.isEmpty())
        GTEST_SKIP() << "no share mounted, so not tried on one: " << notMounted.toStdString();
}

// A pupil's save of the teacher's program is cut at its first write to it, so that its copy stays:
// beside the program, or, where the pupil may not write the program's folder, in the pupil's data
// folder. Then a new program takes the old one's place: the teacher renames the old program, or its
// folder, and makes a new one under the old name, or a stick is mounted on the folder. The new program
// names the old one's copy by its name when it cannot be loaded, as an editor tells of a recovery
// file, but the pupil's save of it removes none.
TEST(KeptCopyTest, AFileMadeWhereAnotherWasTakesNoneOfItsCopies)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath("class"), program = folder + "/program.tsn";
    const QByteArray path = encoded(program);
    const Account classFolder{0, CLASS}, classProgram{TEACHER, CLASS};
    // What the teacher does as root: the program (whose folder was just made) as the class has it.
    const auto makeNew = [&](const Account& folderOwner, mode_t folderMode) {
        return ::chown(encoded(folder).constData(), folderOwner.uid, folderOwner.gid) == 0
            && ::chmod(encoded(folder).constData(), folderMode) == 0 && QFile(program).open(QIODevice::WriteOnly)
            && ::chown(path.constData(), classProgram.uid, classProgram.gid) == 0
            && ::chmod(path.constData(), 0664) == 0;
    };
    const struct
    {
        const char* what;
        bool beside;
        std::function<bool()> replace;
        // Whether the new program is on a file system mounted for the pupil alone.
        bool mounted;
    } cases[] = {
        {"the program renamed", true,
         [&] { return QFile::rename(program, folder + "/old.tsn") && makeNew(classFolder, 02775); }, false},
        {"its folder renamed", false,
         [&] {
             return QDir().rename(folder, dir.filePath("archive")) && QDir().mkdir(folder) && makeNew(teacher, 0755);
         },
         false},
        {"a stick mounted on its folder", false,
         [&] {
             return ::mount("stick", encoded(folder).constData(), "tmpfs", 0, nullptr) == 0 && makeNew(teacher, 0755);
         },
         true},
    };
    QString unmounted;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        QDir(folder).removeRecursively();
        QDir(dir.filePath("archive")).removeRecursively();
        makeFolder(folder, c.beside ? classFolder : teacher, c.beside ? 02775 : 0755);
        makeFile(program, "<model>the old program</model>", classProgram, 0664);
        ASSERT_TRUE(cutAtTheFirstWriteToTheFile(pupil, {CLASS}, program, "<model/>", home.path()));
        const QString kept = c.beside ? folder : dataFolderIn(home.path());
        const QStringList copies = copiesIn(kept);
        ASSERT_EQ(copies.size(), 1);
        const QString copy = kept + '/' + copies.first();

        const auto pupilsTurn = [&] {
            return asUser(
                       pupil, {CLASS}, RLIM_INFINITY,
                       [&] {
                           // What the message that the program cannot be loaded names, then what a save says.
                           const QByteArray named = told(KeptCopy::copiesOf(program));
                           return named + "|saved: " + saving(program, "<model>new</model>");
                       },
                       home.path())
                .toUtf8();
        };
        const QString said = c.mounted ? inOwnMounts(c.replace, pupilsTurn)
                                       : (c.replace() ? QString(pupilsTurn()) : QString("not replaced"));
        // Inside a chroot the root is no mount point, so no namespace of its own can be made private.
        if (said.startsWith("no mount namespace")) {
            unmounted = said;
            continue;
        }
        EXPECT_EQ(said.toStdString(), (copy + "|saved: ").toStdString());
        EXPECT_EQ(contents(copy), "<model>the old program</model>") << copy.toStdString();
    }
    if (!unmounted.isEmpty())
        GTEST_SKIP() << "cannot change mounts here, so not tried on a stick: " << unmounted.toStdString();
}

// A pupil's save of the teacher's program on an ext4 stick is cut at its first write to the program,
// so that its copy stays: beside it, or, where the pupil may not write the program's folder or the
// program has two names, in the pupil's data folder. The stick is taken out and plugged in again,
// on another loop device: the same files now show another device number; and it may be mounted at
// another place (as a desktop mounts it at NAME1 where NAME is taken, or another machine does), so
// that the program has another path. The program, opened by its name (or by its other name), names
// the copy, one made under another path as made of it. The pupil's next save removes the copy beside
// the program, on its own stick, and leaves the one in the data folder: a clone of the stick, copied
// from one image with dd, is the same to every look at the files, and its save must not take the
// first stick's copy.
TEST(KeptCopyTest, ACopyIsTheFilesAfterTheStickIsPluggedInAgain)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users and plug in sticks";
    QTemporaryDir images, dir;
    ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath("stick"), elsewhere = dir.filePath("stick1");
    QString why;
    if (!LoopStick::makeImage(images.filePath("try.img"), &why))
        GTEST_SKIP() << "no stick made: " << why.toStdString();
    ASSERT_TRUE(QDir().mkdir(folder) && QDir().mkdir(elsewhere));
    const QString program = folder + "/class/program.tsn", second = folder + "/class/second.tsn";
    const Account classProgram{TEACHER, CLASS};
    const struct
    {
        const char* what;
        Account folderOwner;
        mode_t folderMode;
        bool secondName;
        // Where the stick is plugged in again.
        QString place;
        // Plugged in there is a clone of it, made once it was taken out; the stick itself is plugged
        // in again where it was.
        bool clone;
        // What the copy is named as made of, and whether the save leaves it.
        QString madeOf;
        bool left;
    } cases[] = {
        {"beside the program", {0, CLASS}, 02775, false, folder, false, {}, false},
        {"in the data folder", teacher, 0755, false, folder, false, {}, true},
        {"in the data folder, the program of two names", {0, CLASS}, 02775, true, folder, false, program, true},
        {"beside the program, the stick at another place", {0, CLASS}, 02775, false, elsewhere, false, {}, false},
        {"in the data folder, the stick at another place", teacher, 0755, false, elsewhere, false, program, true},
        {"in the data folder, a clone at another place", teacher, 0755, false, elsewhere, true, program, true},
    };
    QString unplugged;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir home;
        // An image of its own: the last case's stick may still be letting go of its device.
        const QString image = images.filePath(QString("%1.img").arg(&c - cases));
        ASSERT_TRUE(LoopStick::makeImage(image, &why)) << why.toStdString();
        auto first = std::make_unique<LoopStick>(image);
        if (first->device().isEmpty()) {
            unplugged = first->error();
            break;
        }
        const auto plugIn = [&](const LoopStick& stick, const QString& place) {
            return !stick.device().isEmpty()
                && ::mount(stick.device().constData(), encoded(place).constData(), "ext4", 0, nullptr) == 0;
        };
        const QString said = inOwnMounts(
            [&] {
                if (!plugIn(*first, folder))
                    return false;
                makeFolder(folder + "/class", c.folderOwner, c.folderMode);
                makeFile(program, "<model>the old program</model>", classProgram, 0664);
                return !c.secondName || ::link(encoded(program).constData(), encoded(second).constData()) == 0;
            },
            [&] {
                if (!cutAtTheFirstWriteToTheFile(pupil, {CLASS}, program, "<model/>", home.path()))
                    return QByteArrayLiteral("not cut");
                const struct stat before = statOf(program);
                if (::umount2(encoded(folder).constData(), 0) != 0)
                    return QByteArrayLiteral("not plugged in again: not taken out");
                const QString cloned = image + ".clone";
                if (c.clone && !QFile::copy(image, cloned))
                    return QByteArrayLiteral("not plugged in again: no clone");
                const LoopStick again(image);
                if (!plugIn(again, c.clone ? folder : c.place))
                    return "not plugged in again: " + again.error().toUtf8();
                const std::unique_ptr<LoopStick> clone(c.clone ? new LoopStick(cloned) : nullptr);
                if (clone && !plugIn(*clone, c.place))
                    return "not plugged in again: " + clone->error().toUtf8();
                first.reset();
                const QString moved = c.place + "/class/";
                const struct stat after = statOf(moved + "program.tsn");
                if (after.st_dev == before.st_dev || after.st_ino != before.st_ino)
                    return QByteArrayLiteral("no other device number");
                const QString opened = moved + (c.secondName ? "second.tsn" : "program.tsn");
                const QStringList copies = copiesNamedFor(pupil, opened, home.path());
                const std::string named =
                    contentsOf(copies) + " made of " + copies.join('|').section(" made of ", 1).toStdString();
                const QString saved = asUser(
                    pupil, {CLASS}, RLIM_INFINITY, [&] { return saving(opened, "<model>new</model>"); }, home.path());
                const qsizetype left = copiesIn(moved).size() + copiesIn(dataFolderIn(home.path())).size();
                return QByteArray::fromStdString("named: " + named + "|saved: " + saved.toStdString()
                                                 + "|left: " + std::to_string(left));
            });
        if (said.startsWith("no mount namespace") || said.startsWith("not mounted")
            || said.startsWith("not plugged in again")) {
            unplugged = said;
            continue;
        }
        EXPECT_EQ(said.toStdString(),
                  "named: <model>the old program</model> made of " + c.madeOf.toStdString()
                      + "|saved: |left: " + (c.left ? "1" : "0"));
    }
    if (!unplugged.isEmpty())
        GTEST_SKIP() << "no stick plugged in, so not tried: " << unplugged.toStdString();
}

namespace {

bool keepsBirthTime(const QString& name)
{
    struct statx st = {};
    return ::statx(AT_FDCWD, encoded(name).constData(), 0, STATX_BTIME, &st) == 0 && (st.stx_mask & STATX_BTIME);
}

} // namespace

// On a share whose file system keeps no birth times (bindfs), a pupil's save of the teacher's program
// is cut at its first write to the program, so that its copy stays beside it. Then the same program
// is saved, or the teacher deletes it and makes a new one, which may take the freed inode and with
// it the old one's number: there a copy of the one cannot be told from a copy of the other. The
// program names the copy by its name, and the save removes none but its own.
TEST(KeptCopyTest, WithoutBirthTimesASaveRemovesNoEarlierCopy)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    const Account classProgram{TEACHER, CLASS};
    const struct
    {
        const char* what;
        bool madeAnew;
    } cases[] = {{"the same program saved", false}, {"a new program made in its place", true}};
    QString notTried;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir, home;
        ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
        const FuseMount share(dir.path(), {"bindfs"});
        if (!share.mounted() || !share.letOthersIn()) {
            notTried = "no share mounted: " + FuseMount::error();
            continue;
        }
        const QString folder = share.path("class"), program = folder + "/program.tsn";
        makeFolder(folder, {0, CLASS}, 02775);
        makeFile(program, "<model>the old program</model>", classProgram, 0664);
        if (keepsBirthTime(program)) {
            notTried = "the share keeps birth times";
            continue;
        }
        ASSERT_TRUE(cutAtTheFirstWriteToTheFile(pupil, {CLASS}, program, "<model/>", home.path()));
        const QStringList copies = copiesIn(folder);
        ASSERT_EQ(copies.size(), 1);
        const QString copy = folder + '/' + copies.first();
        if (c.madeAnew) {
            ASSERT_TRUE(QFile::remove(program));
            makeFile(program, "<model>the new program</model>", classProgram, 0664);
        }

        const QString said = asUser(
            pupil, {CLASS}, RLIM_INFINITY,
            [&] { return told(KeptCopy::copiesOf(program)) + "|saved: " + saving(program, "<model>new</model>"); },
            home.path());
        EXPECT_EQ(said.toStdString(), (copy + "|saved: ").toStdString());
        EXPECT_EQ(copiesIn(folder).join('|').toStdString(), copies.first().toStdString());
        EXPECT_EQ(contents(copy), "<model>the old program</model>");
        EXPECT_EQ(contents(program), "<model>new</model>");
    }
    if (!notTried.isEmpty())
        GTEST_SKIP() << "not tried: " << notTried.toStdString();
}

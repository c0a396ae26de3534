#include "core/atomicfile.h"
#include "core/copyname.h"
#include "core/keptcopy.h"
#include "support/callstop.h"
#include "support/fileidentity.h"
#include "support/otheruser.h"
#include "support/systemcallfilter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/acl.h>
#include <sys/stat.h>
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

// The copies the user's message that name cannot be loaded names.
QStringList copiesNamedFor(Account user, const QString& name, const QString& home)
{
    return asUser(
               user, {}, RLIM_INFINITY, [&] { return KeptCopy::copiesOf(name).join('|').toUtf8(); }, home)
        .split('|', Qt::SkipEmptyParts);
}

// The contents of the files, one after the other, between '|'.
std::string contentsOf(const QStringList& names)
{
    QByteArrayList all;
    for (const QString& name : names)
        all << contents(name);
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
};

} // namespace

// Every name or path gets a stem of its own, which a copy's name gives back and which stands for that
// name alone: '%', '/' and '~' cannot make two names alike, nor a written-out name the cut form of a
// long one.
TEST(CopyNameTest, AStemStandsForOneNameAlone)
{
    const QByteArray longName = QByteArray(220, 'q') + ".tsn";
    const QByteArray cutForm =
        longName.left(180) + '~' + QCryptographicHash::hash(longName, QCryptographicHash::Sha1).toHex().left(16);
    const QByteArray names[] = {"/S/x/a%b.tsn", "/S/x/a/b.tsn", "/S/x/a%2Fb.tsn", "/S/x/a~b.tsn", "a%7Eb.tsn",
                                longName,       cutForm,        "/S/" + longName, "/S/" + cutForm};
    QByteArrayList stems;
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray stem = CopyName::stemOf(name);
        EXPECT_FALSE(stems.contains(stem));
        stems << stem;
        EXPECT_LE(stem.size(), 200);
        EXPECT_EQ(CopyName::stemOfCopy(stem + CopyName::MARK + "k3x9"), stem);
        if (!CopyName::isShortened(stem)) {
            EXPECT_EQ(CopyName::nameOf(stem), name);
        }
    }
    EXPECT_TRUE(CopyName::isShortened(CopyName::stemOf(longName)));
    EXPECT_EQ(CopyName::stemOfCopy("a.tsn.tesview-backup-k3x.tesview-save-7q"), QByteArray());
}

// A save in place is cut at its first write to the program, so that the copy of the old program
// stays. Whoever the program lets in or keeps out, by its group, its other bits, its ACL's entries and
// mask, the copy is read by the saver and, beside the program, by the program's owner: by no one
// else. In the data folder it is the saver's alone: the folder is closed to others (also one an
// earlier run left open), though the home (0755, as useradd makes it) is not.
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
         true},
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
         true},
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
    };
    const QByteArray old = "<model>the old program</model>";
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir, home;
        ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
        ASSERT_EQ(::chmod(encoded(home.path()).constData(), 0755), 0);
        // An earlier run made the data folder as the umask let it.
        makeFolder(dataFolderIn(home.path()), c.saver, 0755);
        const QString folder = dir.filePath("class"), program = folder + "/program.tsn";
        makeFolder(folder, c.folderOwner, c.folderMode);
        makeFile(program, old, c.fileOwner, c.fileMode);
        if (c.acl) {
            const acl_t acl = ::acl_from_text(c.acl);
            ASSERT_NE(acl, nullptr);
            EXPECT_EQ(::acl_set_file(encoded(program).constData(), ACL_TYPE_ACCESS, acl), 0);
            ::acl_free(acl);
        }
        if (c.secondName) {
            ASSERT_EQ(::link(encoded(program).constData(), encoded(folder + "/second.tsn").constData()), 0);
        }

        ASSERT_TRUE(cutAtTheFirstWriteToTheFile(c.saver, c.saverGroups, program, "<model>new</model>", home.path()));
        const QString kept = c.beside ? folder : dataFolderIn(home.path());
        const QStringList copies = copiesIn(kept);
        ASSERT_EQ(copies.size(), 1) << kept.toStdString();
        const QString copy = kept + '/' + copies.first();
        EXPECT_EQ(contents(copy), old);
        EXPECT_TRUE(reads(c.saver, c.saverGroups, copy));
        EXPECT_EQ(reads(c.fileOwner, c.ownerGroups, copy), c.beside);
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

// A program has two names. A pupil's save by one name is cut at its first write to the program: the
// program opened by its other name names the copy, and a save by the other name removes it.
TEST(KeptCopyTest, ACopyIsFoundByEveryNameOfItsFile)
{
    SKIP_WITHOUT_SYSTEM_CALL_FILTER();
    if (::geteuid() != 0)
        GTEST_SKIP() << "takes root, to play other users";
    for (const bool beside : {true, false}) {
        SCOPED_TRACE(beside ? "beside the program" : "in the data folder");
        QTemporaryDir dir, home;
        ASSERT_EQ(::chmod(encoded(dir.path()).constData(), 0755), 0);
        const QString folder = dir.filePath("class"), first = folder + "/a.tsn", second = folder + "/b.tsn";
        makeFolder(folder, beside ? Account{0, CLASS} : teacher, beside ? 02775 : 0755);
        makeFile(first, "<model>old</model>", teacher, 0664);
        ASSERT_EQ(::link(encoded(first).constData(), encoded(second).constData()), 0);
        ASSERT_TRUE(cutAtTheFirstWriteToTheFile(pupil, {TEACHERS, CLASS}, first, "<model/>", home.path()));

        const QStringList copies = copiesNamedFor(pupil, second, home.path());
        EXPECT_EQ(contentsOf(copies), "<model>old</model>");
        EXPECT_EQ(asUser(
                      pupil, {TEACHERS, CLASS}, RLIM_INFINITY, [&] { return saving(second, "<model/>"); }, home.path())
                      .toStdString(),
                  "");
        for (const QString& copy : copies)
            EXPECT_FALSE(QFile::exists(copy)) << copy.toStdString();
    }
}

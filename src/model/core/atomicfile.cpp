#include "atomicfile.h"

#include "descriptor.h"
#include "heldfolder.h"
#include "keptcopy.h"
#include "newfile.h"
#include "regularfile.h"
#include "savelock.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>

#include <acl/libacl.h>
#include <attr/libattr.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// What failed: errno's code, or a text of our own; unknown where the save cannot tell whether the
// file holds the new contents.
struct Failure
{
    int code = 0;
    QString text;
    bool unknown = false;
    // The copy of the old contents the failed write left.
    QString keptCopy = {};
};

// Whose dead temporary files a save of target may remove besides this user's own: root's saves give
// their files the owner of the file they replace.
uid_t leftoversAlsoOf(const HeldFolder& target)
{
    return ::geteuid() == 0 && target.fileExists() ? target.fileStatus().st_uid : ::geteuid();
}

void removeLeftovers(const HeldFolder& target)
{
    removeDeadTemporaries(target.folder(), SaveNames::stemOf(target.name()), leftoversAlsoOf(target));
}

// Where the extended attributes that carry who may use a file (ACLs) go their own way, as the
// system's copy rules (/etc/xattr.conf) say, with those that no user may set, which a copy of a
// file never had either.
int copiedAttribute(const char* name, struct error_context* context)
{
    return std::strncmp(name, "security.", 9) != 0 && attr_copy_check_permissions(name, context);
}

bool hasExtendedAcl(int fd)
{
    return ::acl_extended_fd(fd) == 1;
}

// False where the temporary file cannot carry the replaced file's owner, group, mode, ACL and
// extended attributes. What the file system keeps of its own accord needs no copy: a FAT stick
// gives every file the same owner and mode and keeps no attributes, so there the temporary file
// already has what the old one has, and a refused fchown or an attribute call the file system does
// not know is no loss. The attributes come before the mode: with an ACL the mode's group bits are
// its mask, so the mode alone would open the file to the whole group until the ACL narrows it
// again. Owner first, since a change of owner drops some of them. Read back, since the system
// drops a set-group bit of a group the user is not in without a word.
bool takeOverAttributes(int fd, int old, const struct stat& oldStatus)
{
    struct stat now = {};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != oldStatus.st_uid || now.st_gid != oldStatus.st_gid)
        && ::fchown(fd, oldStatus.st_uid, oldStatus.st_gid) != 0)
        return false;
    if (::attr_copy_fd(nullptr, old, nullptr, fd, copiedAttribute, nullptr) != 0)
        return false;
    // The ACL, and with it the mode; where neither file has more than the mode, a file system
    // without ACLs is no loss.
    if (::perm_copy_fd(nullptr, old, nullptr, fd, nullptr) != 0 && (hasExtendedAcl(old) || hasExtendedAcl(fd)))
        return false;
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != (oldStatus.st_mode & 07777))
        ::fchmod(fd, oldStatus.st_mode & 07777);
    return ::fstat(fd, &now) == 0 && now.st_uid == oldStatus.st_uid && now.st_gid == oldStatus.st_gid
        && (now.st_mode & 07777) == (oldStatus.st_mode & 07777);
}

QString movedText()
{
    //: Die Datei wurde während des Speicherns verschoben oder ersetzt; sie wurde nicht gespeichert.
    return QCoreApplication::translate(
        "AtomicFile", "The file was moved or replaced by another while it was being saved; it was not saved.");
}

// The program is on disk whole, in the file that was checked, but the name leads elsewhere now.
QString writtenButMovedText()
{
    //: Das Programm wurde vollständig geschrieben, aber die Datei wurde währenddessen verschoben oder durch eine andere ersetzt; ihr Name führt nicht mehr zu dem Geschriebenen.
    return QCoreApplication::translate("AtomicFile",
                                       "The program was written whole, but the file was moved or replaced by another "
                                       "meanwhile; its name no longer leads to what was written.");
}

// A rename that may or may not have taken place, or that did but may not be on disk yet: the file
// holds either program, and saying only that the save failed would leave the person believing the
// old one is intact. What to do about it is the caller's to say: a save at the program's end has no
// next time.
QString uncertainText(int code)
{
    //: %1 ist der Grund. Ob die Datei jetzt die neuen Inhalte enthält oder noch die alten, lässt sich nicht feststellen.
    return QCoreApplication::translate("AtomicFile",
                                       "%1. It cannot be told whether the file now holds the new contents or still "
                                       "the old ones.")
        .arg(qt_error_string(code));
}

// Whether a rename that failed so may have been made all the same: its answer was lost on the way (a
// share whose daemon ended while it ran, a network mount that timed out), or the device failed while
// the file system was at it. A share whose daemon was gone before the call answers ENOTCONN: the
// call never reached it.
bool mayHaveTakenPlace(int code)
{
    return code == ECONNABORTED || code == ECONNRESET || code == ETIMEDOUT || code == EIO;
}

QString underWayText()
{
    //: Eine andere Speicherung dieser Datei ist im Gange; nichts wurde geschrieben. Bitte gleich noch einmal versuchen.
    return QCoreApplication::translate(
        "AtomicFile", "Another save of this file is under way; nothing was written. Try again in a moment.");
}

// errno's code for a write of size bytes to fd that failed. Some file systems (fusefat) answer a
// full stick with "Operation not permitted", which would send the user looking for a permission.
int writeFailure(int fd, qsizetype size)
{
    const int code = errno;
    struct statvfs room = {};
    if ((code == EPERM || code == EIO) && ::fstatvfs(fd, &room) == 0
        && qulonglong(room.f_bavail) * room.f_frsize < qulonglong(size))
        return ENOSPC;
    return code;
}

// Writes a complete new file beside the target and renames it over the target. With old given, the
// temporary file is open to nobody but this user from its creation on and takes the old file's
// attributes before it holds a byte. Nothing where a rename cannot be made to keep what the file
// is: where the temporary file cannot take the old attributes, or where the name cannot be renamed
// over (a file bind-mounted on its own); the file must then be written in place.
std::optional<Failure> replaceByRename(const HeldFolder& target, const QByteArray& bytes, int old)
{
    const struct stat& status = target.fileStatus();
    removeLeftovers(target);
    NewFile temporary(target.folder(), SaveNames::stemOf(target.name()));
    if (!temporary.create(old >= 0 ? status.st_mode & 0600 : 0666))
        return Failure{errno, {}};
    if (old >= 0 && !takeOverAttributes(temporary.fd(), old, status))
        return std::nullopt;
    if (!writeAll(temporary.fd(), bytes))
        return Failure{writeFailure(temporary.fd(), bytes.size()), {}};
    if (::fsync(temporary.fd()) != 0 || !temporary.giveTemporaryName())
        return Failure{errno, {}};
    if (::renameat(target.folder(), temporary.name().constData(), target.folder(), target.name().constData()) != 0) {
        if (old >= 0 && (errno == EBUSY || errno == EXDEV))
            return std::nullopt;
        return mayHaveTakenPlace(errno) ? Failure{0, uncertainText(errno), true} : Failure{errno, {}};
    }
    temporary.keepName();
    // Another user who may change the folder could have moved the new file away and put something
    // else under its name before the rename: then that, not this program, bears the name now. A name
    // that cannot be looked at (a stick pulled out right after the rename) tells nothing of the sort,
    // nor whether the rename reached the disk; neither does a failure after it.
    if (!target.holds(target.name(), temporary.fd()))
        return errno == ESTALE ? Failure{0, movedText()} : Failure{0, uncertainText(errno), true};
    if (!temporary.close())
        return Failure{0, uncertainText(errno), true};
    if (const int code = syncFolder(target.folder()); code != 0)
        return Failure{0, uncertainText(code), true};
    KeptCopy::removeCopiesOf(target, old, leftoversAlsoOf(target));
    return Failure{};
}

// Claims the space the new contents take before an old byte is overwritten, so that a full disk,
// a quota or a file-size limit refuses the write while the file is still whole. A file system
// that cannot reserve space is written all the same.
int reserveRoom(int fd, qsizetype size)
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && rlim_t(size) > limit.rlim_cur)
        return EFBIG;
    if (size == 0 || ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0)
        return 0;
    return errno == EOPNOTSUPP || errno == ENOSYS ? 0 : errno;
}

QString lockedByOtherText()
{
    //: Ein anderes Programm hält eine Sperre auf der ganzen Datei; nichts wurde geschrieben. Bitte erneut versuchen, sobald es sie freigibt.
    return QCoreApplication::translate("AtomicFile",
                                       "Another program holds a lock on the whole file; nothing was written. Try again "
                                       "once it lets go of it.");
}

// Takes the lock by which writers in place of one file keep out of each other's way (SaveLock), which
// readers of the file do not meet; it goes with the descriptor. Tried for about a second, so that a
// save held up elsewhere is reported, not waited for without end. The refusal says whose lock it was,
// or why none could be had. A file system without locks has no other save's lock either.
std::optional<QString> lockForWriting(int fd)
{
    constexpr int TRIES = 20;
    for (int tried = 0;; ++tried) {
        const SaveLock::Outcome outcome = SaveLock::take(fd);
        if (SaveLock::isOurs(outcome))
            return std::nullopt;
        if (outcome == SaveLock::Outcome::Failed)
            return qt_error_string(errno);
        if (tried == TRIES)
            return outcome == SaveLock::Outcome::HeldBySave ? underWayText() : lockedByOtherText();
        const timespec pause{0, 50'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

// Cuts the file to size where it is longer (longer ones too), as it is now, not as the walk found it:
// another writer may have changed it since.
bool cutTo(int fd, qsizetype size, bool longerOnly)
{
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return false;
    return st.st_size == size || (longerOnly && st.st_size < size) || ::ftruncate(fd, off_t(size)) == 0;
}

// Overwrites the file itself, as far as its own permissions let this user: the very file that was
// checked, reopened through its own descriptor, and only while it still bears the name. Writers in
// place of one file take turns by a lock, taken before the file's length is used. The old contents
// are kept aside first, so that a write cut short leaves a whole copy of the old program.
Failure writeInPlace(const HeldFolder& target, const QByteArray& bytes, int old)
{
    removeLeftovers(target);
    Descriptor fd(target.reopenFile(O_WRONLY | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0)
        return errno == ESTALE ? Failure{0, replacedWhileSavingText()} : Failure{errno, {}};
    if (!target.holds(target.name(), fd.get()))
        return errno == ESTALE ? Failure{0, replacedWhileSavingText()} : Failure{errno, {}};
    if (const std::optional<QString> refusal = lockForWriting(fd.get()))
        return {0, *refusal};
    int code = reserveRoom(fd.get(), bytes.size());
    if (code != 0)
        return {code, {}};
    KeptCopy copy;
    // A file this user may write but not read cannot be copied; it is written as before.
    if (old >= 0) {
        if ((code = copy.make(target, old)) != 0)
            //: %1 ist der Grund. Keine Kopie der alten Inhalte konnte angelegt werden (%1); nichts wurde geschrieben.
            return {0,
                    QCoreApplication::translate(
                        "AtomicFile", "No copy of the file's old contents could be kept (%1); nothing was written.")
                        .arg(qt_error_string(code))};
    }
    // Cut before the write, so that no moment shows the new contents followed by an old tail, and
    // after it, so that the file ends where they end. A cut that fails leaves the file as it was, so
    // the copy is of no use.
    if (!cutTo(fd.get(), bytes.size(), true))
        return {errno, {}};
    if (!writeAll(fd.get(), bytes))
        code = writeFailure(fd.get(), bytes.size());
    if (code == 0 && (!cutTo(fd.get(), bytes.size(), false) || ::fsync(fd.get()) != 0))
        code = errno;
    if (code == 0 && !target.holds(target.name(), fd.get())) {
        if (errno == ESTALE)
            return {0, writtenButMovedText()};
        code = errno;
    }
    // While this save still holds its turn: a save that takes it next may keep a copy that is the
    // only whole program once it fails.
    if (code == 0)
        KeptCopy::removeCopiesOf(target, fd.get(), leftoversAlsoOf(target));
    if (!fd.close() && code == 0)
        code = errno;
    if (code != 0 && old >= 0) {
        const QString kept = copy.keep();
        //: %1 ist der Grund; %2 der Ort der Kopie. Die alten Inhalte der Datei sind in %2 erhalten.
        return {0,
                QCoreApplication::translate("AtomicFile", "%1. The file's old contents are kept in %2.")
                    .arg(qt_error_string(code), kept),
                false, kept};
    }
    return {code, {}};
}

QString protectedText(const struct stat& status)
{
    if (status.st_uid != ::geteuid())
        //: Die Datei gehört einem anderen Benutzer, der Ihnen das Ändern nicht erlaubt hat.
        return QCoreApplication::translate("AtomicFile",
                                           "The file belongs to another user, who has not allowed you to change it.");
    return QCoreApplication::translate("AtomicFile", "The file is write-protected.");
}

bool onReadOnlyFileSystem(const HeldFolder& target)
{
    struct statvfs system = {};
    return ::fstatvfs(target.folder(), &system) == 0 && (system.f_flag & ST_RDONLY);
}

// Whether a rename would lose what the file is, whatever the temporary file can take: a file of
// several names stays one file, as common editors keep it, and a rename needs a folder this user may
// write in, where writing the file itself needs only the file. A file this user may not read cannot
// tell what a rename would drop.
bool mustWriteInPlace(const HeldFolder& target, int reading)
{
    return reading < 0 || target.fileStatus().st_nlink > 1 || !target.folderAllows(W_OK | X_OK);
}

Failure replace(const HeldFolder& target, const QByteArray& bytes)
{
    if (onReadOnlyFileSystem(target))
        return {EROFS, {}};
    if (!target.fileExists())
        return *replaceByRename(target, bytes, -1);
    const struct stat& old = target.fileStatus();
    // Checked without opening it: a FIFO would hold the open until someone reads it.
    if (!S_ISREG(old.st_mode))
        return {0, RegularFile::notRegularText()};
    // Root may write anywhere, but a file without any write permission was protected on purpose.
    if ((old.st_mode & 0222) == 0 || !target.fileAllows(W_OK))
        return errno == EROFS ? Failure{EROFS, {}} : Failure{0, protectedText(old)};
    // What the old file carries is read from the file itself.
    const Descriptor reading(target.reopenFile(O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (reading.get() < 0 && errno == ESTALE)
        return {0, replacedWhileSavingText()};
    if (reading.get() < 0 && errno != EACCES && errno != EPERM)
        return {errno, {}};
    if (!mustWriteInPlace(target, reading.get())) {
        if (const std::optional<Failure> done = replaceByRename(target, bytes, reading.get()))
            return *done;
    }
    return writeInPlace(target, bytes, reading.get());
}

} // namespace

QString replacedWhileSavingText()
{
    //: Die Datei wurde während des Speicherns durch eine andere ersetzt; nichts wurde geschrieben.
    return QCoreApplication::translate(
        "AtomicFile", "The file was replaced by another while it was being saved; nothing was written.");
}

bool writeFileAtomically(const QString& fileName, const QByteArray& bytes, QString* reason, bool* unknown,
                         QString* keptCopy)
{
    HeldFolder target;
    Failure failure;
    if (target.open(QFile::encodeName(QFileInfo(fileName).absoluteFilePath()), &failure.text))
        failure = replace(target, bytes);
    if (failure.code == 0 && failure.text.isEmpty())
        return true;
    if (reason)
        *reason = failure.text.isEmpty() ? qt_error_string(failure.code) : failure.text;
    if (unknown)
        *unknown = failure.unknown;
    if (keptCopy)
        *keptCopy = failure.keptCopy;
    return false;
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

bool copyAll(int source, int target)
{
    QByteArray chunk(1024 * 1024, Qt::Uninitialized);
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(source, chunk.data(), std::size_t(chunk.size()), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (!writeAll(target, QByteArray::fromRawData(chunk.constData(), n)))
            return false;
        at += n;
    }
}

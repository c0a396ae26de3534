/*
 * Walks a path one name at a time with lstat and readlink, so that a link's owner is checked
 * before the link is followed. resolve() takes names from pending and appends them to done, which
 * never contains a link; a link's target goes back to the front of pending. The result is written
 * only on success.
 */
#include "linkresolver.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>

#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <unistd.h>

namespace LinkResolver {

namespace {

// As the kernel counts the links it follows in one path.
constexpr int MAXLINKS = 40;

bool fail(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

QList<QByteArray> partsOf(const QByteArray& path)
{
    QList<QByteArray> parts = path.split('/');
    parts.removeIf([](const QByteArray& part) { return part.isEmpty() || part == "."; });
    return parts;
}

bool mayFollow(const struct stat& link, const QByteArray& folder)
{
    if (link.st_uid == ::geteuid() || link.st_uid == 0)
        return true;
    // A folder whose status cannot be read counts as no match, so the link is refused.
    struct stat holder = {};
    return ::stat(folder.isEmpty() ? "/" : folder.constData(), &holder) == 0 && holder.st_uid == link.st_uid;
}

} // namespace

QString foreignLinkText(const QString& link)
{
    //: %1 ist eine symbolische Verknüpfung, die einem anderen Benutzer gehört; sie wird zum Schreiben nicht verfolgt.
    return QCoreApplication::translate(
               "LinkResolver", "%1 is a symbolic link that belongs to another user; it is not followed for writing.")
        .arg(link);
}

bool resolve(const QByteArray& path, QByteArray& resolved, QString* reason)
{
    QList<QByteArray> pending = partsOf(path);
    // What is resolved so far, a path of real folders; empty for the root.
    QByteArray done;
    int hops = 0;
    while (!pending.isEmpty()) {
        const QByteArray part = pending.takeFirst();
        if (part == "..") {
            // At the root lastIndexOf gives -1, which qMax turns into 0: ".." there stays at the
            // root.
            done.truncate(qMax(qsizetype(0), done.lastIndexOf('/')));
            continue;
        }
        const QByteArray next = done + '/' + part;
        struct stat st = {};
        if (::lstat(next.constData(), &st) != 0) {
            // Only the last name may be missing, for a file yet to be created.
            if (errno == ENOENT && pending.isEmpty()) {
                done = next;
                break;
            }
            return fail(reason, qt_error_string(errno));
        }
        if (!S_ISLNK(st.st_mode)) {
            done = next;
            continue;
        }
        if (++hops > MAXLINKS)
            return fail(reason, qt_error_string(ELOOP));
        if (!mayFollow(st, done))
            return fail(reason, foreignLinkText(QFile::decodeName(next)));
        // One byte over PATH_MAX, since readlink cuts silently: a full buffer means the target was
        // too long.
        QByteArray target(qsizetype(PATH_MAX) + 1, Qt::Uninitialized);
        const ssize_t n = ::readlink(next.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n >= target.size())
            return fail(reason, qt_error_string(n < 0 ? errno : ENAMETOOLONG));
        target.truncate(n);
        // A relative target goes on from the link's folder, still in done: with /a/l leading to
        // ../b, /a/l/c becomes /b/c.
        if (target.startsWith('/'))
            done.clear();
        pending = partsOf(target) + pending;
    }
    resolved = done.isEmpty() ? QByteArray("/") : done;
    return true;
}

} // namespace LinkResolver

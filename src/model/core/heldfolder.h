#pragma once

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

// The folder a writer writes in, reached once, name by name, and held open, with the file in it where
// there is one. Every later step of the write works on what is held (the folder's descriptor and the
// name in it, the file's own descriptor), never on the path again: another user who may change a
// folder on the way cannot turn the write to another folder half-way, by swapping a folder for a link
// once the path has been checked.
//
// A symbolic link on the way is followed only where it belongs to this user, to root, or to the owner
// of the folder that holds it. Another user who may add names to a shared folder could otherwise put
// a link there and have this user's save or recording overwrite one of this user's own files. It is
// the kernel's protected-symlinks rule, applied in every folder, sticky or not, and whether the system
// enforces it or not.
class HeldFolder
{
public:
    HeldFolder() = default;
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // Walks the absolute path; the last name need not exist. False with reason set where a link
    // belongs to someone else, where the chain is too long, where a part of the path cannot be
    // reached, or where the path names no entry of a folder ("/", or a path whose last part is
    // "..", or that ends in "/": "Not a directory" where the name before is a file). A last name that is a folder, a device or a FIFO is held like a file, for the writer to
    // refuse by its status.
    bool open(const QByteArray& path, QString* reason = nullptr);

    // The folder, open for use as the base of the *at calls (it may be one this user can enter but
    // not read).
    int folder() const { return m_folder; }
    // The file's name in it.
    const QByteArray& name() const { return m_name; }
    // The path walked to, for messages.
    const QByteArray& path() const { return m_path; }
    // The path of the folder, for messages.
    QByteArray folderPath() const;

    // The file as it was when reached: no descriptor where there was none by that name.
    bool fileExists() const { return m_file >= 0; }
    const struct stat& fileStatus() const { return m_status; }

    // Opens the very file that was reached, not whatever bears its name now; flags as for open(2),
    // without O_CREAT. -1 with errno set where there is no file or it cannot be opened so; ESTALE
    // where, without /proc, its name no longer leads to it.
    int reopenFile(int flags) const;

    // Whether this user may do what mode asks (W_OK, X_OK ...) with the folder or the file reached;
    // where not, errno tells why (EROFS on a read-only file system).
    bool folderAllows(int mode) const;
    bool fileAllows(int mode) const;

    // Whether name in the folder is, right now, the file open as fd, and no link. Where not, errno
    // tells why: ESTALE where the name is gone or leads elsewhere, the system's reason where that
    // cannot be told (a stick pulled out: ENOTCONN, EIO, ENODEV).
    bool holds(const QByteArray& name, int fd) const;

    // The reason to give where the file's name now is a link that the rule for links refuses (put
    // there since the walk); empty where it is not.
    QString foreignLinkInPlace() const;

    // The reason given for a link that belongs to another user.
    static QString foreignLinkText(const QString& link);

private:
    class Walk;
    void close();

    int m_folder = -1;
    int m_file = -1;
    QByteArray m_name;
    QByteArray m_path;
    struct stat m_status = {};
};

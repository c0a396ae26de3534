#pragma once

#include <QByteArray>

#include <sys/stat.h>

class FileCalls;

// Whether a file that is being read while another program writes it was started again: a value
// writer empties its file when its program starts, and a person restarting a recording may copy a
// new one over the old or put another file in its place. A file is known, as log shippers know
// theirs, by its device and inode under its name and by its first bytes: a file whose start
// changed is another recording, however its end looks.
class FileRestart
{
public:
    enum class Kind {
        // The file is the one read so far, grown or not.
        None,
        // Its first bytes changed, or it is shorter than what was read from it while its name shows
        // nothing: the same file is read again from its top.
        Rewritten,
        // The name now shows another file, or the file looks shorter than what was read from it:
        // the file the name shows is opened and read from its top. A name that shows nothing for
        // the moment is not taken for a replacement.
        Replaced,
        // As Replaced where the file looks shorter, while its status is the name's: its own device
        // or inode changed since the last look, or changed to the name's with the look at the name.
        // A FUSE file system that answers fstat by the file's name (bindfs) shows the new file
        // under the name for the open one. The kernel may for a while cut the reads of the open
        // file at the size it was shown.
        ReplacedBehindName,
        // A look at the open file, other than one that finds no file, or a read of it failed;
        // error() tells why.
        Unreadable,
    };
    // How many of the file's first bytes identify it.
    static constexpr qsizetype FINGERPRINT = 1024;

    // A file as log shippers know it again under its name.
    struct Identity
    {
        dev_t device = 0;
        ino_t inode = 0;
        static Identity of(const struct stat& status) { return {status.st_dev, status.st_ino}; }
        bool operator==(const Identity&) const = default;
    };

    explicit FileRestart(const FileCalls& calls) : m_calls(&calls) {}

    // The open file fd against the name it was opened by, against readTo, the end of what was read
    // from it, and against its first bytes as they were read. status gets the open file's status;
    // its size is -1 when it cannot be had.
    Kind find(int fd, const QByteArray& path, qint64 readTo, struct stat* status);
    // Bytes read from offset on: those among the first FINGERPRINT identify the file from now on.
    void learn(qint64 offset, const QByteArray& bytes);
    // A file read again from its top is learned anew.
    void forget() { m_first.clear(); }
    // A file opened anew: its first look has no last one to be compared with.
    void opened() { m_identified = false; }
    // Whether status is of the file the last look since its open found.
    bool isLastLooked(const struct stat& status) const { return m_identified && Identity::of(status) == m_last; }
    // Why the look or read that found the file Unreadable failed (an errno value).
    int error() const { return m_error; }

private:
    enum class Start { Same, Changed, Unreadable };
    Start startChanged(int fd);

    const FileCalls* m_calls;
    QByteArray m_first;
    // The open file at the last look, and whether that look was since it was opened.
    bool m_identified = false;
    Identity m_last;
    int m_error = 0;
};

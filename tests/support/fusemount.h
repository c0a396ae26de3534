#pragma once

// A file system mounted for a test through FUSE, as a stick or a network share shows one (fusefat
// on a FAT image, bindfs on a folder); gone with the object. Where the mount cannot be made (no
// /dev/fuse, the tool not installed), mounted() is false and error() says why, for a skip.

#include "support/waitfor.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <memory>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

class FuseMount
{
public:
    // command mounts the image or folder on the mount point, given as its last two arguments.
    FuseMount(const QString& source, const QStringList& command)
    {
        m_point = m_dir.filePath("mnt");
        QDir().mkdir(m_point);
        QStringList arguments = command.mid(1);
        arguments << source << m_point;
        m_mounted = run(command.first(), arguments) && isMountPoint();
    }
    ~FuseMount() { unmount(); }
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    bool mounted() const { return m_mounted; }
    // Lets other users reach the mount point, for a mount made with allow_other.
    bool letOthersIn() const { return ::chmod(QFile::encodeName(m_dir.path()).constData(), 0755) == 0; }
    QString path(const QString& name) const { return m_point + '/' + name; }
    static QString error() { return s_error; }

    // Kills the daemon that serves the mount, as a stick pulled out ends fusefat's: the mount
    // stays, and calls on it answer ENOTCONN once the kernel no longer answers them from its
    // caches. True once the mount point itself answers so.
    bool killDaemon()
    {
        const pid_t daemon = daemonPid();
        if (daemon <= 0 || ::kill(daemon, SIGKILL) != 0)
            return false;
        const QByteArray point = QFile::encodeName(m_point);
        return TestWait::waitStill(
            [&] {
                struct stat status = {};
                return ::stat(point.constData(), &status) != 0 && errno == ENOTCONN;
            },
            TestWait::patience);
    }

    // Stops the daemon that serves the mount, as a share whose server no longer answers: the mount
    // stays, and a call that reaches the daemon waits until it goes on, which it does before the
    // mount is taken away.
    bool stopDaemon()
    {
        m_stopped = daemonPid();
        return m_stopped > 0 && ::kill(m_stopped, SIGSTOP) == 0;
    }

    // Another file system mounted in this one's place, as another stick where the last one was.
    bool mountAgain(const QString& source, const QStringList& command)
    {
        unmount();
        QStringList arguments = command.mid(1);
        arguments << source << m_point;
        m_mounted = run(command.first(), arguments) && isMountPoint();
        return m_mounted;
    }

    // Runs a program to its end; false, with error() set, when it cannot or exits with a status
    // other than 0. By a plain fork and exec, without QProcess: a thread of QProcess's would make
    // the test's later children ones that ThreadSanitizer cannot follow.
    static bool run(const QString& program, const QStringList& arguments)
    {
        std::vector<QByteArray> words{QFile::encodeName(program)};
        for (const QString& argument : arguments)
            words.push_back(QFile::encodeName(argument));
        std::vector<char*> argv;
        for (QByteArray& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        int output[2];
        if (::pipe(output) != 0)
            return false;
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(output[1], STDOUT_FILENO);
            ::dup2(output[1], STDERR_FILENO);
            ::close(output[0]);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(output[1]);
        QByteArray said;
        char buffer[512];
        // A mount tool that daemonizes returns once the mount is there; its daemon keeps the pipe
        // open, so the output is read only until the tool itself has ended.
        int status = 0;
        const bool ended = child > 0 && ::waitpid(child, &status, 0) == child;
        ::fcntl(output[0], F_SETFL, O_NONBLOCK);
        for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        ::close(output[0]);
        const bool ran = ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!ran)
            s_error = program + ": "
                + (WIFEXITED(status) && WEXITSTATUS(status) == 127 ? "not installed"
                                                                   : QString::fromLocal8Bit(said).trimmed());
        return ran;
    }

    // The daemon that serves the mount: the process whose last argument is the mount point; 0
    // where none is found.
    pid_t daemonPid() const
    {
        const QByteArray point = QFile::encodeName(m_point);
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool isPid = false;
            const pid_t pid = entry.toInt(&isPid);
            QFile cmdline("/proc/" + entry + "/cmdline");
            if (!isPid || !cmdline.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> words = cmdline.readAll().split('\0');
            // The command line ends with a NUL, which leaves an empty last word.
            if (words.size() > 2 && words.at(words.size() - 2) == point)
                return pid;
        }
        return 0;
    }

private:
    void unmount()
    {
        if (m_stopped > 0)
            ::kill(std::exchange(m_stopped, 0), SIGCONT);
        // Lazily, so that a file a failed test left open does not keep the mount.
        if (m_mounted && !run("fusermount", {"-u", "-z", m_point}) && !run("fusermount3", {"-u", "-z", m_point}))
            run("umount", {"-l", m_point});
        m_mounted = false;
    }

    bool isMountPoint() const
    {
        struct stat point = {}, parent = {};
        return ::stat(QFile::encodeName(m_point).constData(), &point) == 0
            && ::stat(QFile::encodeName(m_dir.path()).constData(), &parent) == 0 && point.st_dev != parent.st_dev;
    }

    QTemporaryDir m_dir;
    QString m_point;
    bool m_mounted = false;
    pid_t m_stopped = 0;
    static inline QString s_error;
};

// A FAT image, made once, that each case which wants a stick mounts afresh.
class FatSticks
{
public:
    FatSticks() : m_made(FuseMount::run("mkfs.vfat", {"-C", m_images.filePath("stick.img"), "4096"})) {}

    // The stick mounted, or null with why set where it cannot be. options are fusefat's besides rw+:
    // "uid=N,gid=N,umask=M,allow_other" mounts it as a stick mounted for one user that others use
    // too, every file shown as that user's, and lets others reach it.
    std::unique_ptr<FuseMount> mount(QString* why, const QString& options = QString()) const
    {
        const QString all = options.isEmpty() ? QStringLiteral("rw+") : "rw+," + options;
        auto stick = m_made ? std::make_unique<FuseMount>(m_images.filePath("stick.img"), QStringList{"fusefat", "-o", all})
                            : nullptr;
        if (stick && stick->mounted() && options.contains("allow_other") && !stick->letOthersIn()) {
            *why = "the mount point cannot be opened to others";
            return nullptr;
        }
        if (!stick || !stick->mounted()) {
            *why = FuseMount::error();
            return nullptr;
        }
        return stick;
    }

    // The image, for a stick mounted again in its place.
    QString image() const { return m_images.filePath("stick.img"); }

private:
    QTemporaryDir m_images;
    bool m_made;
};

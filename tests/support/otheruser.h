#pragma once

// Runs a piece of a test as another user, in a child process of its own, as tests of what one user's
// save may do to another's files need.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <vector>

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

struct Account
{
    uid_t uid;
    gid_t gid;
};

// Runs work as the user, in the groups given, in a child process that gives up root: what work
// says, or how the child ended where it did not end by itself. The user's home is a fresh folder,
// or homeFolder where one is given (so that several runs share the user's data folder).
inline QString asUser(Account user, const std::vector<gid_t>& groups, rlim_t sizeLimit,
                      const std::function<QByteArray()>& work, const QString& homeFolder = QString())
{
    // A home of the user's own, for what a save keeps in the user's data folder.
    QTemporaryDir fresh;
    const QString home = homeFolder.isEmpty() ? fresh.path() : homeFolder;
    if (::geteuid() == 0 && ::chown(QFile::encodeName(home).constData(), user.uid, user.gid) != 0)
        return "no home";
    int channel[2];
    if (::pipe(channel) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::setenv("HOME", QFile::encodeName(home).constData(), 1);
        ::unsetenv("XDG_DATA_HOME");
        // A user who is not root can only be himself.
        if (::geteuid() == 0
            && (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
            ::_exit(2);
        ::umask(022);
        const rlimit limit{sizeLimit, sizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const QByteArray said = work();
        const bool told = ::write(channel[1], said.constData(), size_t(said.size())) == said.size();
        ::_exit(told ? 0 : 3);
    }
    ::close(channel[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, n);
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return "no child process";
    if (WIFSIGNALED(status))
        return QString("killed by signal %1").arg(WTERMSIG(status));
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "the child process failed";
    return QString::fromUtf8(said);
}


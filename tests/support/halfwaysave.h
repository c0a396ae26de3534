#pragma once

// A save that dies in the middle of its write, as one does when the machine goes down.
#include "core/atomicfile.h"

#include <QByteArray>
#include <QString>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Saves the bytes in a child process, umask 0, that a file-size limit ends half-way through its
// write; true when it ended so. What it leaves is what a later save finds, and what another user
// could open while a save writes.
inline bool saveDiesHalfway(const QString& name, const QByteArray& bytes)
{
    constexpr int DIED = 97;
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, [](int) { ::_exit(DIED); });
        ::umask(0);
        const rlimit limit{rlim_t(bytes.size() / 2), rlim_t(bytes.size() / 2)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        writeFileAtomically(name, bytes);
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == DIED;
}

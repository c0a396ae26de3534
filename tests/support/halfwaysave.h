#pragma once

// A save that dies after its new file is whole but before it takes the old one's place, as one
// does when the machine goes down.
#include "core/atomicfile.h"
#include "support/systemcallfilter.h"

#include <QByteArray>
#include <QString>

#include <sys/wait.h>
#include <unistd.h>

// Saves the bytes in a child process that the system ends at the rename; true when it ended so.
// What it leaves (the temporary file, by its name) is what a later save finds.
inline bool saveDiesBeforeItsRename(const QString& name, const QByteArray& bytes)
{
    const pid_t child = ::fork();
    if (child == 0) {
#ifdef __NR_renameat
        filterSystemCall(__NR_renameat, SECCOMP_RET_KILL_PROCESS);
#else
        filterSystemCall(__NR_renameat2, SECCOMP_RET_KILL_PROCESS);
#endif
        writeFileAtomically(name, bytes);
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGSYS;
}

#pragma once

// Changes to the mounts that only a piece of a test sees, as a test of what a save does on a mount
// of its own (a file mounted on its name, a read-only mount, a file system mounted over a folder)
// needs without changing the machine's.
#include "support/otheruser.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstring>
#include <functional>

#include <sched.h>
#include <sys/mount.h>

// Runs work as root in a mount namespace of its own, after setUp changed the mounts there: what work
// says, or why it could not run.
inline QString inOwnMounts(const std::function<bool()>& setUp, const std::function<QByteArray()>& work)
{
    return asUser({0, 0}, {}, RLIM_INFINITY, [&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QByteArray("no mount namespace: ") + std::strerror(errno);
        if (!setUp())
            return QByteArray("not mounted: ") + std::strerror(errno);
        return work();
    });
}

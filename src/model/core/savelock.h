#pragma once

// The lock by which a save claims a file while it works on it: a temporary file while it is written
// (so that another save's sweep can tell it from one a killed save left), and a file written in place
// (so that two such saves take turns).
//
// It is an open file description lock (F_OFD_SETLK): like flock it belongs to the open file, not to
// the process, so two saves in one process keep apart, and unlike flock it is a byte-range lock,
// which an NFS server knows. It covers one byte at the far end of what a file may hold, which no
// file reaches: a reader that locks what it reads (a file synchroniser's or a backup tool's flock, a
// lock of the bytes read) never meets it. Only a lock of the whole file does, and on NFS, where the
// client turns flock into a lock of the whole file, any flock.
namespace SaveLock {

enum class Outcome
{
    Taken,
    // Another save holds it.
    HeldBySave,
    // Another program holds a lock that covers it.
    HeldByOther,
    // The file system keeps no such locks; nobody can hold it there.
    NotKept,
    // It could not be taken for another reason (an NFS lock service that does not answer); errno
    // tells why.
    Failed,
};

// Takes it on fd at once, never waiting: for writing where fd is open for writing (a save's claim),
// else for reading, which is enough to keep a save from taking it while it is held (a sweep's test
// whether a file is dead). It goes with the last descriptor of the open file.
Outcome take(int fd);

// Whether the file is this save's to work on after take(): the lock is taken, or the file system
// keeps none, where no other save can hold one either.
inline bool isOurs(Outcome outcome)
{
    return outcome == Outcome::Taken || outcome == Outcome::NotKept;
}

} // namespace SaveLock

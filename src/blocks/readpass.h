#pragma once

#include "core/descriptor.h"

#include <QtGlobal>

class FileCalls;

// The reads that follow one look at a file another program writes, made through the file opened
// anew at the first of them (FileCalls::openAnew), so after the look.
//
// A descriptor may not read the file as it is now: fusefat 0.1 reads through one only as far as the
// file reached when it was opened, refuses every read through one opened on the empty file (EPERM),
// and past its reach gives other bytes or zeros, which the kernel keeps in its cache of the file.
// FUSE empties that cache at every open (unless the daemon asks to keep it; fusefat does not). A
// descriptor opened after the look reaches all the look showed, and its reads come from the file,
// not from what an older one left in the cache. Where the file cannot be opened anew (no /proc),
// or the caller knows the file opened anew to be another, the reads go through the held one.
class ReadPass
{
public:
    enum class Through { FileOpenedAnew, Held };

    ReadPass(const FileCalls& calls, int held, Through through)
        : m_calls(calls), m_held(held), m_opened(through == Through::Held)
    {}

    // Up to size bytes from offset on; the count read (0 at the end), or -1 with errno set.
    qint64 pread(char* data, qint64 size, qint64 offset);
    // The reads went through the file opened anew.
    bool readAnew() const { return m_anew.get() >= 0; }
    int held() const { return m_held; }

private:
    const FileCalls& m_calls;
    const int m_held;
    Descriptor m_anew;
    bool m_opened;
};

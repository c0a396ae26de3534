#pragma once

// Which file a name or a descriptor of this process stands for, as "device:inode": how a test that
// watches a save's system calls tells the calls on one file from those on its neighbours.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

inline QByteArray identityOf(const struct stat& st)
{
    return QByteArray::number(qulonglong(st.st_dev)) + ':' + QByteArray::number(qulonglong(st.st_ino));
}

// The file open as descriptor fd of this process; empty where none is.
inline QByteArray identityOf(qulonglong fd)
{
    struct stat st = {};
    return ::stat(("/proc/self/fd/" + QByteArray::number(fd)).constData(), &st) == 0 ? identityOf(st) : QByteArray();
}

// The file that bears name itself, not one a link there leads to.
inline QByteArray identityOf(const QString& name)
{
    struct stat st = {};
    ::lstat(QFile::encodeName(name).constData(), &st);
    return identityOf(st);
}

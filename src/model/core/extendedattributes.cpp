/*
 * Reads a file's extended attributes into a map and makes an open file match such a map. Both
 * forms of readFrom go through readAll, which takes the system's list and get calls as functions,
 * lists the names and then fetches each value. The result is no snapshot, as attributes may change
 * between those calls. applyTo first reads what the file has now, then removes the surplus and
 * writes only the differences.
 */
#include "extendedattributes.h"

#include <QList>

#include <cerrno>
#include <functional>

#include <sys/types.h>
#include <sys/xattr.h>

namespace {

// Calls a list or get function of the xattr family with a buffer that grows until the answer fits:
// the answer can grow between asking for its size and reading it.
bool fetch(const std::function<ssize_t(char*, size_t)>& call, QByteArray& out)
{
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return false;
        out.resize(size);
        const ssize_t n = call(out.data(), size_t(out.size()));
        if (n >= 0) {
            out.truncate(n);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

bool readAll(const std::function<ssize_t(char*, size_t)>& list,
             const std::function<ssize_t(const char*, char*, size_t)>& get, std::map<QByteArray, QByteArray>& values)
{
    values.clear();
    QByteArray names;
    // Without attribute support the map stays empty and the read succeeds; after a later failure
    // it may hold only part of them.
    if (!fetch(list, names))
        return errno == ENOTSUP;
    // Each listed name ends in a NUL, so the split leaves an empty last piece.
    for (const QByteArray& name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        QByteArray value;
        if (!fetch([&](char* buffer, size_t size) { return get(name.constData(), buffer, size); }, value)) {
            // Gone since it was listed.
            if (errno == ENODATA)
                continue;
            return false;
        }
        values[name] = value;
    }
    return true;
}

} // namespace

bool ExtendedAttributes::readFrom(const QByteArray& path)
{
    const char* file = path.constData();
    return readAll(
        [file](char* buffer, size_t size) { return ::llistxattr(file, buffer, size); },
        [file](const char* name, char* buffer, size_t size) { return ::lgetxattr(file, name, buffer, size); },
        m_values);
}

bool ExtendedAttributes::readFrom(int fd)
{
    return readAll([fd](char* buffer, size_t size) { return ::flistxattr(fd, buffer, size); },
                   [fd](const char* name, char* buffer, size_t size) { return ::fgetxattr(fd, name, buffer, size); },
                   m_values);
}

bool ExtendedAttributes::applyTo(int fd) const
{
    ExtendedAttributes now;
    if (!now.readFrom(fd))
        return false;
    for (const auto& [name, value] : now.m_values) {
        if (!m_values.count(name) && ::fremovexattr(fd, name.constData()) != 0 && errno != ENODATA)
            return false;
    }
    for (const auto& [name, value] : m_values) {
        // An equal value is not written again, so one this user may not set is no obstacle where
        // it already matches. A failure leaves earlier changes in place.
        const auto it = now.m_values.find(name);
        if ((it == now.m_values.end() || it->second != value)
            && ::fsetxattr(fd, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    return true;
}

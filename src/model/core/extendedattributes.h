#pragma once

#include <QByteArray>

#include <map>

// The extended attributes of a file by name, its access ACL (system.posix_acl_access) among them,
// as the system stores them. A file that replaces another by a rename takes them over, so that
// the name keeps who may use it and what else was noted on it.
class ExtendedAttributes
{
public:
    // Those of the file at path itself, not of a link's target. False where they cannot all be
    // read, such as a user.* value of a file this user may not read. A file system without
    // extended attributes has none.
    bool readFrom(const QByteArray& path);

    // Those of the open file.
    bool readFrom(int fd);

    // Gives the open file exactly these attributes: it loses those it has that are not among them.
    // False where one cannot be set or removed, such as a trusted.* one by an ordinary user.
    bool applyTo(int fd) const;

    bool operator==(const ExtendedAttributes& other) const { return m_values == other.m_values; }

private:
    std::map<QByteArray, QByteArray> m_values;
};

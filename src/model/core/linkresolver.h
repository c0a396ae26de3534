#pragma once

#include <QByteArray>
#include <QString>

// Follows the symbolic links on a path as a writer may follow them: only a link that belongs to
// this user, to root, or to the owner of the folder that holds it. Another user who may add names
// to a shared folder could otherwise put a link there and have this user's save or recording
// overwrite one of this user's own files. It is the kernel's protected-symlinks rule, applied in
// every folder, sticky or not, and whether the system enforces it or not.
namespace LinkResolver {

// The absolute path with every link on it resolved, the links of a chain and those of the folders
// on the way alike; the last name need not exist. False with reason set where a link belongs to
// someone else, where the chain is too long, or where a part of the path cannot be read.
bool resolve(const QByteArray& path, QByteArray& resolved, QString* reason = nullptr);

// The reason given for a link that belongs to another user.
QString foreignLinkText(const QString& link);

} // namespace LinkResolver

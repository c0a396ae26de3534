#pragma once

#include <QString>

// Where the local socket of a single-instance application lives.
namespace InstanceName {

// The socket's file name for one application, user and display: the three parts reduced to
// letters, digits, '.' and '_', joined by '-'; without a display there is no third part.
QString socketName(const QString& appId, const QString& userName, const QString& display);

// The name of the user this process runs as; the numeric id when the system knows no name.
QString currentUserName();

// A directory only this user can enter: $XDG_RUNTIME_DIR when it is private, else
// "<temp>/singleinstance-<uid>", created as needed. Empty when neither can be made private.
QString privateSocketDirectory();

// True when path is a real directory (not a link) owned by this user with no access for group or
// others.
bool isPrivateDirectory(const QString& path);

// Makes sure path is a real directory (not a link) owned by this user with no access for group or
// others, creating it or taking those rights away as needed. A directory whose rights had to be
// taken away is then cleared of every entry that belongs to another user (ForeignEntries). False
// when that is not possible.
bool ensurePrivateDirectory(const QString& path);

// The full socket path for the application in directory; a hash stands in for the readable name
// when the path would not fit a local socket address.
QString socketPath(const QString& directory, const QString& name);

} // namespace InstanceName

#pragma once

#include <QString>

// Keeps a file that is about to be replaced: copies its bytes to a new file beside it that no
// earlier file has, <name>.unreadable-<yyyyMMdd-HHmmss>, followed by -2, -3, ... when that is
// taken. The copy gets the file's permissions (so a private file stays private) and is on disk
// before this returns; the file itself stays where it is, with its mode and its links, for the
// save to replace as every save does. When an earlier copy beside it (<name>.unreadable-*) holds
// the same bytes already, nothing is copied and keptAs names that copy: the same damage is kept
// once, not on every replacement. The path is walked as a save walks it (HeldFolder): a symbolic
// link is followed only where it may be trusted, and the file it leads to is kept, beside itself;
// another user's link is refused with the reason, as the save after it would be. The copy has its
// name only once it is whole. False, with reason set, when the copy could not be made whole (a full
// disk); then no part of it is left, and nothing may be written in the file's place. True with an
// empty keptAs when the file is gone.
bool keepBeside(const QString& fileName, QString* keptAs, QString* reason);

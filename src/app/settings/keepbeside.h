#pragma once

#include <QString>

// Moves a file out of the way of one that is to take its place, to a name beside it that no
// earlier file has: <name>.unreadable-<yyyyMMdd-HHmmss>, followed by -2, -3, ... when that is
// taken. A symbolic link stays: the file it leads to is moved, beside itself. False, with reason
// set, when the file could not be moved; then nothing may be written in its place. True with an
// empty keptAs when the file is gone.
bool keepBeside(const QString& fileName, QString* keptAs, QString* reason);

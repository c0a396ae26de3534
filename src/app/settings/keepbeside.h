#pragma once

#include <QString>

// Keeps a file that is about to be replaced: moves it to a name beside it that no earlier file has,
// <name>.unreadable-<yyyyMMdd-HHmmss>, followed by -2, -3, ... when that is taken. When an earlier
// copy beside it (<name>.unreadable-*) holds the same bytes already, the file is left where it is
// and keptAs names that copy: the same damage is kept once, not on every replacement. A symbolic
// link stays: the file it leads to is kept, beside itself. False, with reason set, when the file
// could not be moved; then nothing may be written in its place. True with an empty keptAs when the
// file is gone.
bool keepBeside(const QString& fileName, QString* keptAs, QString* reason);

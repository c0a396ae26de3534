#pragma once

#include "settingsfile.h"

#include <QString>

#include <optional>

// How loadSettings found the settings file, for saveSettings: a file that is still the one read
// is judged as it was then, not read again.
struct SettingsLastRead
{
    QString fileName;
    std::optional<SettingsFile::Stamp> stamp;
    SettingsFile::Status status = SettingsFile::Missing;
};

extern SettingsLastRead settingsLastRead;

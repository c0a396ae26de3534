#pragma once

#include "settingsrecord.h"

#include <QString>

// The settings file: what the user set between runs. It is read once at start-up and written once
// at the end of a normal run, both in the GUI thread while no worker thread runs.
//
// Besides the record it reads and writes TesView::options, TesView::currentLanguage,
// TesView::joystickSupport, *TesView::fileHistory (when set) and the current directory.

// The settings file's full path; empty until setIniFilePath() (tests set it directly).
extern QString iniFile;

// iniFile = the home directory followed by "/.tesview.ini".
void setIniFilePath();

// Every field of TesView::options except split takes its default.
void setOptionsDefault();

// Fills the options, language, joystick flag, file history, current directory and record from
// iniFile, read as far as it can be (SettingsFile): values that are missing, do not convert or sit
// in a part that could not be read keep their defaults. Of the robot addresses the newest
// HostHistory::MAXHOSTS are kept, of the recent files the newest the history holds. Without a file
// the defaults hold and the default robot address is the only host. A file of which a part could
// not be read gives a line on standard error that says what. False, with a line on standard error,
// when the file is no regular file (it is not waited on) or nothing could be read from it: then
// the defaults hold and the host list stays empty.
bool loadSettings(SettingsRecord& record);

// Writes the same state to iniFile as every save writes a file (writeFileAtomically), so a failed
// write leaves the previous file whole and a replaced one keeps its mode and links. Anything but a
// regular file in iniFile's place is left alone; a file of which any part cannot be read is first
// copied beside itself (keepBeside), with a line on standard error that says where, and is left as
// it is when the copy fails. Whether it could be read is what loadSettings found, unless the file
// changed since. A text that XML cannot hold (a control character in a file name), or longer than
// RootChildParser::MAXVALUE, costs its own entry: the file written can always be read back whole.
// False, with a warning on standard error, when writing fails.
bool saveSettings(const SettingsRecord& record);

// Adds the languages named in "languages.xml" of TesView::TRANSLATIONSDIR to TesView::LANGUAGES
// (code to display name; a later entry replaces an earlier one of the same code), read as the
// settings file is read. False when the file is missing or nothing can be read from it; a file
// that cannot be opened or is no regular file is passed over, without waiting, with a line on
// standard error, as is a file of which a part cannot be read.
bool loadLanguages();

#pragma once

// The program's version: the version line of the command line and the text on the splash
// screen and the about dialog are made of these numbers.
namespace TesViewVersion {
inline constexpr int MAJOR = 1;
inline constexpr int MINOR = 7;
inline constexpr int BUILD = 20090720;
} // namespace TesViewVersion

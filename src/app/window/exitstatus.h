#pragma once

// The process's exit status, for scripts that run TesView unattended (README lists them).
namespace ExitStatus {

// A normal run: the window was closed, or a program stopped with close-on-stop, through its exit
// block among other ways. Also after the version, the usage text and a hand-over to a running
// instance.
inline constexpr int Normal = 0;
// The project file named on the command line could not be loaded, or the running instance it was
// handed to did not take it.
inline constexpr int LoadFailed = 1;
// Close-on-stop or close-on-disconnect ended the run after a robot link error.
inline constexpr int LinkFailed = 2;

} // namespace ExitStatus

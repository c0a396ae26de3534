#pragma once

#include <thread>

// Toolkit work that every start needs and that does not depend on the GUI thread, done on a
// thread of its own while the GUI thread decodes the splash picture and builds the main window:
// reading the font configuration and listing the installed fonts, and loading the image format
// plug-ins (the style's own icons make the toolkit load all of them at the first menu bar).
// Both are thread-safe in the toolkit; whoever needs them first waits for the work in progress
// instead of doing it again. The destructor waits for the thread, so the warm-up ends before the
// application object whose font database and plug-ins it fills.
class StartupWarmUp
{
public:
    StartupWarmUp();
    ~StartupWarmUp();

    StartupWarmUp(const StartupWarmUp&) = delete;
    StartupWarmUp& operator=(const StartupWarmUp&) = delete;

private:
    std::thread m_thread;
};

#include "commandline.h"
#include "startup.h"

#include <QApplication>

#include <csignal>

namespace {

// The version and the usage text need no window, but the toolkit ends the process when it finds no
// display: without one, such a start runs on the platform that needs none.
void printWithoutADisplay(int argc, char** argv)
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return;
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (CommandLine::parse(arguments).action != CommandLine::Run)
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

int main(int argc, char** argv)
{
    // A write past a file-size limit then fails and the save says so, instead of the signal
    // ending the program with every unsaved program in it.
    std::signal(SIGXFSZ, SIG_IGN);
    printWithoutADisplay(argc, argv);
    QApplication app(argc, argv);
    return runTesView(app);
}

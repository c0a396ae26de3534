#include "startup.h"

#include <QApplication>

#include <csignal>

int main(int argc, char** argv)
{
    // A write past a file-size limit then fails and the save says so, instead of the signal
    // ending the program with every unsaved program in it.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    return runTesView(app);
}

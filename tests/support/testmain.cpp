#include <QApplication>
#include <gtest/gtest.h>

#include <csignal>

// Every test executable shares this main: widgets, scenes and pixmaps need a QApplication,
// and tests never open windows on a real display.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the application does: a write past a file-size limit fails instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

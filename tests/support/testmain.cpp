#include "support/modal.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <csignal>

namespace {

// An answer arranged for a modal dialog belongs to its test: one whose dialog never came fails that
// test, and none is left to answer a dialog of the next test run in the same process.
class ModalAnswersEnd : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo&) override { ModalAnswers::endOfTest(); }
};

} // namespace

// Every test executable shares this main: widgets, scenes and pixmaps need a QApplication,
// and tests never open windows on a real display.
int main(int argc, char** argv)
{
    // An executable may bring a screen of its own: the offscreen platform with a configuration.
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen:"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the application does: a write past a file-size limit fails instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalAnswersEnd);
    return RUN_ALL_TESTS();
}

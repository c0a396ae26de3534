// A project file named on the command line that does not load: the real executable says why on
// standard error, in the words the window's box uses, and ends with status 1.
#include "support/refusedfiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CommandLineRefusal, SaysWhyOnStandardError)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The reasons are read in English, chosen in the settings, whatever the machine's locale.
    QFile ini(home.filePath(".tesview.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("<?xml version=\"1.0\"?>\n<Settings><Language>en</Language><networking imageport=\"0\"/></Settings>\n");
    ini.close();
    ASSERT_TRUE(writeRefusedFiles(home.path()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", home.path()); // settings file and single-instance socket of our own
    env.insert("XDG_RUNTIME_DIR", home.path());

    for (const RefusedFile& f : refusedFiles()) {
        SCOPED_TRACE(f.name.toStdString());
        QProcess tesview;
        tesview.setProcessEnvironment(env);
        tesview.setWorkingDirectory(home.path());
        tesview.start(QString(TESVIEW_BIN_DIR) + "/tesview", {f.name});
        ASSERT_TRUE(tesview.waitForFinished(30000));
        EXPECT_EQ(tesview.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tesview.exitCode(), 1);
        const QString err = QString::fromUtf8(tesview.readAllStandardError());
        const qsizetype at = err.indexOf("Error loading " + f.name + ": ");
        if (at < 0) {
            ADD_FAILURE() << err.toStdString();
            continue;
        }
        const QString line = err.mid(at).section('\n', 0, 0);
        for (const QString& words : f.reasonSays)
            EXPECT_TRUE(line.contains(words)) << line.toStdString();
    }
}

// The application as a user starts it: the real executable on the offscreen platform.
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "support/simcontrol.h"
#include "support/simprocess.h"
#include "support/waitfor.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// The simulator's "client connected" flag; -1 when it does not answer.
double clientConnected(SimControl& control)
{
    const std::vector<double> status = control.values("get status");
    return status.empty() ? -1.0 : status.front();
}

// The fields of /proc/PID/stat after the program's name, which may hold spaces: state, parent, ...
QList<QByteArray> statusFields(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ');
}

// The processes the parent started, by their program's name.
QMap<QByteArray, pid_t> childrenOf(pid_t parent)
{
    QMap<QByteArray, pid_t> children;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isProcess = false;
        const pid_t pid = entry.toInt(&isProcess);
        const QList<QByteArray> fields = isProcess ? statusFields(pid) : QList<QByteArray>();
        QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
        if (fields.size() > 1 && fields[1].toInt() == parent && name.open(QIODevice::ReadOnly))
            children.insert(name.readAll().trimmed(), pid);
    }
    return children;
}

// Gone, or a zombie that nothing reaps: either way it holds nothing any more.
bool ended(pid_t pid)
{
    const QList<QByteArray> fields = statusFields(pid);
    return fields.isEmpty() || fields[0] == "Z";
}

// True once a local socket lies in directory: where a running instance listens.
bool holdsASocket(const QString& directory)
{
    for (const QString& name :
         QDir(directory).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        struct stat st = {};
        if (::lstat(QFile::encodeName(directory + '/' + name).constData(), &st) == 0 && S_ISSOCK(st.st_mode))
            return true;
    }
    return false;
}

class TesViewRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path()); // settings file and single-instance socket of our own
        env.insert("XDG_RUNTIME_DIR", home.path());
        // The image port comes from the settings: 0 lets the system choose, so no run depends on
        // a port that anything else on the machine may hold. The language chosen there is English,
        // so the texts the tests read are the same whatever the machine's locale.
        writeSettings(0);
    }

    void writeSettings(unsigned imagePort)
    {
        QFile ini(home.filePath(".tesview.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(
            QStringLiteral(
                "<?xml version=\"1.0\"?>\n<Settings><Language>en</Language><networking imageport=\"%1\"/></Settings>\n")
                .arg(imagePort)
                .toUtf8());
    }

    QProcess* start(const QStringList& args)
    {
        auto* p = new QProcess;
        processes.emplace_back(p);
        p->setProcessEnvironment(env);
        p->setWorkingDirectory(home.path());
        if (childSetup)
            p->setChildProcessModifier(childSetup);
        p->start(QString(TESVIEW_BIN_DIR) + "/tesview", args);
        return p;
    }

    // How long a run may take before the test gives up on it, and the longest a run that ends as it
    // should may take: a start beside a build and under a sanitizer takes seconds, and only a run
    // that waits for something that never comes, or reads a hostile file without its bounds, takes
    // minutes.
    static constexpr std::chrono::milliseconds PATIENCE = TestWait::patience;
    static constexpr int PATIENCEMS = int(PATIENCE.count());
    static constexpr int FAULTMS = PATIENCEMS / 2;

    // Runs to the end; the exit code, or -1 when it did not end in time.
    int run(const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr, int ms = PATIENCEMS)
    {
        QProcess* p = start(args);
        if (!p->waitForFinished(ms)) {
            p->kill();
            p->waitForFinished();
            return -1;
        }
        if (out)
            *out = p->readAllStandardOutput();
        if (err)
            *err = p->readAllStandardError();
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }

    QString example(const QString& name) const { return QString(TESVIEW_EXAMPLES) + "/" + name; }

    // Autostart starts the program on the first connection to the robot: here, the simulator. The
    // exit code of the run (-1 when it did not end), and how long it took.
    int runAgainstSimulator(const QString& name, qint64* elapsed)
    {
        SimProcess sim;
        if (!sim.running())
            return -1;
        QElapsedTimer t;
        t.start();
        const QString ip = "/ip:" + QString::fromStdString(sim.address());
        const int rc = run({ip, "/autostart", "/closeonstop", example(name)});
        *elapsed = t.elapsed();
        return rc;
    }

    QTemporaryDir home;
    QProcessEnvironment env;
    std::function<void()> childSetup; // runs in the child before the application starts
    std::vector<std::unique_ptr<QProcess>> processes;

    void TearDown() override
    {
        for (auto& p : processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished();
            }
        }
    }
};

} // namespace

TEST_F(TesViewRun, VersionUsageAndMissingFile)
{
    QByteArray out, err;
    EXPECT_EQ(run({"/version"}, &out), 0);
    EXPECT_EQ(out, "Tesvaron View 1.7 20090720\n");
    EXPECT_EQ(run({"/nonsense"}, &out), 0);
    EXPECT_TRUE(out.startsWith("Tesvaron View\nusage: tesview [OPTION] [FILE]\n"));
    QFile ini(home.filePath(".tesview.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray settings = ini.readAll();
    ini.close();
    EXPECT_EQ(run({"missing.tsn"}, &out, &err), 1);
    EXPECT_TRUE(err.contains("Error loading missing.tsn")) << err.constData();
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), settings) << "the settings are not written";
}

// Asked for on a machine without a display, as on one with.
TEST_F(TesViewRun, VersionAndUsageNeedNoDisplay)
{
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    QByteArray out;
    EXPECT_EQ(run({"/version"}, &out), 0);
    EXPECT_EQ(out, "Tesvaron View 1.7 20090720\n");
    EXPECT_EQ(run({"notaproject.xml"}, &out), 0);
    EXPECT_TRUE(out.startsWith("Tesvaron View\nusage: tesview [OPTION] [FILE]\n")) << out.constData();
}

TEST_F(TesViewRun, AutostartCloseOnStopRunsAProgramToItsExit)
{
    qint64 elapsed = 0;
    EXPECT_EQ(runAgainstSimulator("quickexit.tsn", &elapsed), 0);
    EXPECT_LT(elapsed, FAULTMS);
}

TEST_F(TesViewRun, CountingProgramEndsAfterItsCycles)
{
    qint64 elapsed = 0;
    EXPECT_EQ(runAgainstSimulator("hello.tsn", &elapsed), 0);
    EXPECT_GE(elapsed, 250 * 20); // 250 cycles of at least 20 ms
}

// A latch driven by the time block makes one edge per 200 ms; the counter ends the program after
// five of them.
TEST_F(TesViewRun, EdgeCountingProgramEndsAfterFiveEdges)
{
    qint64 elapsed = 0;
    EXPECT_EQ(runAgainstSimulator("edgecount.tsn", &elapsed), 0);
    EXPECT_GE(elapsed, 5 * 200);
    EXPECT_LT(elapsed, FAULTMS);
}

// The chart runs quickexit, whose exit B starts hello; the run ends with hello's last cycle.
TEST_F(TesViewRun, FlowControlProgramRunsItsProgramsInSequence)
{
    qint64 elapsed = 0;
    EXPECT_EQ(runAgainstSimulator("sequence.tsn", &elapsed), 0);
    EXPECT_GE(elapsed, 250 * 20);
    EXPECT_LT(elapsed, FAULTMS);
}

// hello starts only after both quickexit and edgecount (five edges of 200 ms) have ended.
TEST_F(TesViewRun, FlowControlProgramJoinsTwoProgramsBeforeTheThird)
{
    qint64 elapsed = 0;
    EXPECT_EQ(runAgainstSimulator("syncand.tsn", &elapsed), 0);
    EXPECT_GE(elapsed, 5 * 200 + 250 * 20);
    EXPECT_LT(elapsed, FAULTMS);
}

// A caller that runs a program unattended learns whether the robot link failed under it.
TEST_F(TesViewRun, LinkErrorEndsCloseOnStopAndCloseOnDisconnectWithStatus2)
{
    SimProcess sim;
    ASSERT_TRUE(sim.running());
    SimControl control(sim.controlPort());
    const QString ip = "/ip:" + QString::fromStdString(sim.address());
    const std::vector<double> home = control.values("get pose");
    // Drives ahead, then stands before the wall until stopped.
    QProcess* p = start({ip, "/autostart", "/closeonstop", example("wallstop.tsn")});
    // The robot moves once the program runs: the link error comes to a running program.
    ASSERT_TRUE(TestWait::waitFor([&] { return control.values("get pose") != home; }, PATIENCE));
    ASSERT_EQ(control.command("drop"), "ok");
    ASSERT_TRUE(p->waitForFinished(PATIENCEMS));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 2) << "close on stop after a link error";
}

// A run that ends with the link, or that waits for it to start its program and ends with that
// program, ends as soon as the link is refused, and says why: the program never starts, so it
// would never stop. A run that only starts its program keeps its window for the person at it.
TEST_F(TesViewRun, RefusedLinkEndsAnUnattendedRunWithStatus2)
{
    QTcpServer nothing; // a port that refuses: listen, learn the port, stop listening
    ASSERT_TRUE(nothing.listen(QHostAddress::LocalHost));
    const QString refused = QString("/ip:127.0.0.1:%1").arg(nothing.serverPort());
    nothing.close();
    const QStringList unattended[] = {
        {refused, "/closeondisconnect"},
        {refused, "/autostart", "/closeonstop", example("quickexit.tsn")},
        {refused, "/autostart", "/closeonstop", example("sequence.tsn")}, // a flow-control program
    };
    for (const QStringList& args : unattended) {
        QByteArray err;
        EXPECT_EQ(run(args, nullptr, &err), 2) << args.join(' ').toStdString();
        EXPECT_TRUE(err.contains("Connection to " + refused.mid(4).toUtf8() + " failed: Connection refused."))
            << err.constData();
    }
    EXPECT_EQ(run({refused, "/autostart", example("quickexit.tsn")}, nullptr, nullptr, 2000), -1);
}

// The image port is the one of the settings file: held by another program, the link cannot bind it.
TEST_F(TesViewRun, ImagePortComesFromTheSettings)
{
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::Any));
    writeSettings(holder.serverPort());
    SimProcess sim;
    ASSERT_TRUE(sim.running());
    const QString ip = "/ip:" + QString::fromStdString(sim.address());
    EXPECT_EQ(run({ip, "/closeondisconnect"}), 2);
    SimControl control(sim.controlPort());
    EXPECT_EQ(clientConnected(control), 0.0) << "the robot never saw a client";
}

// The script that starts the simulator and TesView changes to the checkout's folder: a relative
// name given to it is still the caller's, spaces and all.
// The playback example on a recording made by hand, whose last line has no newline: every line is
// played and recorded again, the last one as soon as the reader reaches it, since the file stopped
// growing long before.
TEST_F(TesViewRun, PlaybackExamplePlaysALastLineWithoutANewline)
{
    ASSERT_TRUE(QFile::copy(example("playback.tsn"), home.filePath("playback.tsn")));
    const QByteArray recording = "1\t50\n2\t50\n3\t50\n4\t50\n5\t50";
    QFile record(home.filePath("record.txt"));
    ASSERT_TRUE(record.open(QIODevice::WriteOnly));
    ASSERT_EQ(record.write(recording), recording.size());
    ASSERT_TRUE(record.flush());
    ASSERT_TRUE(record.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    record.close();
    SimProcess sim;
    ASSERT_TRUE(sim.running());
    EXPECT_EQ(run({"/ip:" + QString::fromStdString(sim.address()), "/autostart", "/closeonstop",
                   home.filePath("playback.tsn")}),
              0);
    QFile played(home.filePath("playback.txt"));
    ASSERT_TRUE(played.open(QIODevice::ReadOnly));
    EXPECT_EQ(played.readAll(), recording + "\n");
}

TEST_F(TesViewRun, RunScriptOpensARelativeNameFromTheCallersFolder)
{
    ASSERT_TRUE(QDir(home.path()).mkpath("my programs"));
    ASSERT_TRUE(QFile::copy(example("quickexit.tsn"), home.filePath("my programs/mine.tsn")));
    QProcess script;
    QProcessEnvironment scriptEnv = env;
    scriptEnv.insert("TESVIEW_BUILD_DIR", QString(TESVIEW_BIN_DIR) + "/.."); // runs the tested build, builds nothing
    script.setProcessEnvironment(scriptEnv);
    script.setWorkingDirectory(home.path());
    script.start(QString(TESVIEW_SCRIPTS) + "/run", {"/autostart", "/closeonstop", "my programs/mine.tsn"});
    ASSERT_TRUE(script.waitForFinished(PATIENCEMS));
    const QByteArray err = script.readAllStandardError();
    EXPECT_EQ(script.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(script.exitCode(), 0) << err.constData();
    EXPECT_FALSE(err.contains("Error loading")) << err.constData();
}

// The script ends TesView and the simulator with itself, at once on TERM, INT or HUP. Killed
// outright it can do nothing more, but the simulator, which watches it, ends all the same.
TEST_F(TesViewRun, RunScriptEndsTheSimulatorAndTesViewWithItself)
{
    QProcessEnvironment scriptEnv = env;
    scriptEnv.insert("TESVIEW_BUILD_DIR", QString(TESVIEW_BIN_DIR) + "/.."); // runs the tested build, builds nothing
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        QProcess script;
        script.setProcessEnvironment(scriptEnv);
        script.setWorkingDirectory(home.path());
        script.start(QString(TESVIEW_SCRIPTS) + "/run", {example("hello.tsn")});
        ASSERT_TRUE(script.waitForStarted());
        QMap<QByteArray, pid_t> children;
        const bool bothRun = TestWait::waitFor(
            [&] {
                children = childrenOf(pid_t(script.processId()));
                return children.contains("tesview") && children.contains("tesvaron-sim");
            },
            PATIENCE);
        EXPECT_TRUE(bothRun) << script.readAllStandardError().constData();
        ::kill(pid_t(script.processId()), signal);
        EXPECT_TRUE(script.waitForFinished(PATIENCEMS)) << "the script waits for TesView";
        const pid_t app = children.value("tesview"), sim = children.value("tesvaron-sim");
        EXPECT_TRUE(TestWait::waitFor([&] { return ended(sim); }, PATIENCE)) << "the simulator lives on";
        if (signal != SIGKILL) {
            EXPECT_TRUE(TestWait::waitFor([&] { return ended(app); }, PATIENCE)) << "TesView lives on";
        }
        for (const pid_t pid : {app, sim}) {
            if (pid > 0 && !ended(pid))
                ::kill(pid, SIGKILL);
        }
        script.kill();
        script.waitForFinished();
    }
}

// On a machine without a display the script runs TesView on a virtual one of its own.
TEST_F(TesViewRun, RunScriptWithoutADisplayMakesAVirtualOne)
{
    QProcessEnvironment scriptEnv = env;
    scriptEnv.insert("TESVIEW_BUILD_DIR", QString(TESVIEW_BIN_DIR) + "/.."); // runs the tested build, builds nothing
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        scriptEnv.remove(name);
    QProcess script;
    script.setProcessEnvironment(scriptEnv);
    script.setWorkingDirectory(home.path());
    script.start(QString(TESVIEW_SCRIPTS) + "/run", {"/autostart", "/closeonstop", example("quickexit.tsn")});
    ASSERT_TRUE(script.waitForFinished(PATIENCEMS));
    const QByteArray err = script.readAllStandardError();
    EXPECT_EQ(script.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(script.exitCode(), 0) << err.constData();
    EXPECT_TRUE(err.contains("runs on a virtual one")) << err.constData();
}

TEST_F(TesViewRun, WithoutARobotAutostartWaits)
{
    EXPECT_EQ(run({"/autostart", "/closeonstop", example("quickexit.tsn")}, nullptr, nullptr, 2000), -1);
}

// The second start comes at the first moment it can find the first one: as soon as the first
// listens, long before its window can open files.
TEST_F(TesViewRun, SecondStartHandsItsFileToTheFirst)
{
    QProcess* first = start({});
    ASSERT_TRUE(first->waitForStarted());
    ASSERT_TRUE(TestWait::waitFor([&] { return holdsASocket(home.path()); }, PATIENCE))
        << first->readAllStandardError().constData();
    QFile::copy(example("maths.tsn"), home.filePath("other.tsn"));
    QByteArray out;
    const int rc = run({"other.tsn"}, &out);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(out, "An instance of Tesvaron View is already running.\n");
    // The first instance writes each name it opens to its diagnostics, as an absolute name.
    const QByteArray opened = QFileInfo(home.filePath("other.tsn")).absoluteFilePath().toUtf8();
    QByteArray diagnostics;
    EXPECT_TRUE(TestWait::waitFor(
        [&] {
            diagnostics += first->readAllStandardError();
            return diagnostics.contains(opened);
        },
        PATIENCE))
        << diagnostics.constData();
}

// Refused as a missing file is, long before the minutes that the first one takes without the bounds.
TEST_F(TesViewRun, HostileProjectFilesAreRefusedFast)
{
    QFile attributes(home.filePath("attributes.tsn"));
    ASSERT_TRUE(attributes.open(QIODevice::WriteOnly));
    attributes.write("<model type=\"state\"");
    for (int i = 0; i < 200000; ++i)
        attributes.write(" a" + QByteArray::number(i) + "=\"\"");
    attributes.write("/>");
    attributes.close();
    QFile huge(home.filePath("huge.tsn"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write("<model type=\"state\"><info>");
    ASSERT_TRUE(huge.resize(qint64(1) << 30)); // sparse: 1 GB that takes no disk
    huge.close();
    for (const char* name : {"attributes.tsn", "huge.tsn"}) {
        QByteArray err;
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(run({name}, nullptr, &err), 1) << name;
        EXPECT_TRUE(err.contains(QByteArray("Error loading ") + name)) << err.constData();
        EXPECT_LT(t.elapsed(), FAULTMS) << name;
    }
}

// The process ignores SIGXFSZ: under a file-size limit the settings write at the end fails and
// says so, the old file stays, and the run ends normally instead of being killed by the signal.
TEST_F(TesViewRun, FileSizeLimitFailsTheWriteNotTheProgram)
{
    // The settings the fixture gave the run, or a small file of our own.
    QFile ini(home.filePath(".tesview.ini"));
    QByteArray settings = "<Settings><Language>en</Language></Settings>\n";
    if (ini.open(QIODevice::ReadOnly)) {
        settings = ini.readAll();
        ini.close();
    }
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(settings);
    ini.close();
    childSetup = [] {
        std::signal(SIGXFSZ, SIG_DFL); // the test process ignores it, and exec keeps that
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    SimProcess sim;
    ASSERT_TRUE(sim.running());
    QProcess* p =
        start({"/ip:" + QString::fromStdString(sim.address()), "/autostart", "/closeonstop", example("quickexit.tsn")});
    ASSERT_TRUE(p->waitForFinished(PATIENCEMS));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
    EXPECT_TRUE(p->readAllStandardError().contains("Could not write the settings file"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), settings);
}

TEST_F(TesViewRun, IdleRunClosesAfterItsCountdown)
{
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(run({"/timeout1:1", "/timeout2:1"}), 0);
    EXPECT_GE(t.elapsed(), 1900); // a second without input, then a second of countdown
}

namespace {

// The main window's place and size as the settings file keeps them, "x,y wxh"; empty when it keeps
// none.
QString storedWindow(const QString& iniPath)
{
    QFile ini(iniPath);
    if (!ini.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&ini);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("MainwindowSettings")) {
            const QXmlStreamAttributes a = xml.attributes();
            return QStringLiteral("%1,%2 %3x%4")
                .arg(a.value("posx"), a.value("posy"), a.value("sizex"), a.value("sizey"));
        }
    }
    return {};
}

} // namespace

// Asked for beyond the screen (the offscreen platform's is 800 x 800), the window is shown on it,
// and the settings keep what was shown, so the next plain start shows the same window. A quit
// without the window's close handling (close on disconnect) keeps it too.
TEST_F(TesViewRun, WindowFromTheCommandLineFitsTheScreenAndTheNextStart)
{
    QTcpServer nothing; // a port that refuses: listen, learn the port, stop listening
    ASSERT_TRUE(nothing.listen(QHostAddress::LocalHost));
    const QString refused = QString("/ip:127.0.0.1:%1").arg(nothing.serverPort());
    nothing.close();
    const QStringList huge = {"/width:99999999", "/height:99999999", "/posx:5000", "/posy:3000"};
    const QRegularExpression fits(QStringLiteral("^(\\d+),(\\d+) (\\d+)x(\\d+)$"));
    struct Run
    {
        const char* what;
        QStringList args;
        int status;
    };
    const Run runs[] = {
        {"closed by its countdown", huge + QStringList{"/timeout1:1"}, 0},
        {"quit on the refused link", huge + QStringList{refused, "/closeondisconnect"}, 2},
    };
    for (const Run& r : runs) {
        writeSettings(0);
        ASSERT_EQ(run(r.args), r.status) << r.what;
        const QString shown = storedWindow(home.filePath(".tesview.ini"));
        const QRegularExpressionMatch m = fits.match(shown);
        ASSERT_TRUE(m.hasMatch()) << r.what << ": " << shown.toStdString();
        EXPECT_LE(m.captured(1).toInt() + m.captured(3).toInt(), 800) << r.what << ": " << shown.toStdString();
        EXPECT_LE(m.captured(2).toInt() + m.captured(4).toInt(), 800) << r.what << ": " << shown.toStdString();

        EXPECT_EQ(run({"/timeout1:1"}), 0) << r.what;
        EXPECT_EQ(storedWindow(home.filePath(".tesview.ini")).toStdString(), shown.toStdString())
            << r.what << ": the next plain start shows the same window";
    }
}

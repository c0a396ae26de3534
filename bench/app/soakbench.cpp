// Resident memory of TesView over a long run: N function-block programs that never end run
// against the simulator, started by /autostart (one program directly, several side by side from
// one flow-control program), each with its tab and clock. Reported: resident memory after the
// warm-up, at the end, and the growth between them.
//
// Run: build/bench/soak_bench [--programs=N] [--seconds=S] [--warmup=W] [--program=FILE] [--bindir=DIR]
// (defaults: 1 program, 600 s, warm-up 60 s, the programs of this build; --program runs copies of a
// program of one's own instead, e.g. a camera program with its dialogs open; --bindir takes
// tesview and tesvaron-sim from another build, for a comparison). TesView runs on the offscreen platform with a
// home, runtime folder and display name of its own, so it neither meets another running
// instance nor takes the camera port of one.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Options
{
    int programs = 1;
    int seconds = 600;
    int warmup = 60;
    QString program; // empty: the two-block program below
    QString bindir = QStringLiteral(TESVIEW_BINDIR);
};

// A constant wired into a sum: two blocks, no exit, so the program runs until it is stopped.
QByteArray program()
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<model type="state" mode="0" sortIndex="1" size0="0" size1="0" datatips="0" sizex="1000" sizey="700">
  <node id="1" maintype="6" subtype="0" identifier="" active="1">
    <name>Step</name>
    <param name="row">0</param>
    <param name="value">1</param>
    <workspace><position x="60" y="60"/></workspace>
    <slots nleft="0" nright="1" ntop="0" nbottom="0"><s2c0 func="0" a="0" b="0" c="0" d="0"/></slots>
  </node>
  <node id="2" maintype="20" subtype="0" identifier="" active="1">
    <name>Sum</name>
    <workspace><position x="204" y="96"/></workspace>
    <slots nleft="2" nright="1" ntop="0" nbottom="0">
      <s1c0 func="0" a="0" b="0" c="0" d="0"/><s1c1 func="0" a="0" b="0" c="0" d="0"/>
      <s2c0 func="0" a="0" b="0" c="0" d="0"/>
    </slots>
  </node>
  <net id="1">
    <slot nodeid="2" channel="0" position="1" id="1"/>
    <slot nodeid="1" channel="0" position="2" id="2"/>
    <line startid="2" endid="1"/>
  </net>
</model>
)";
}

// The start element feeds every program block through one net: they all run side by side.
QByteArray chart(int programs)
{
    QByteArray text = R"(<?xml version="1.0" encoding="UTF-8"?>
<model type="statechart" datatips="0" sizex="1000" sizey="2000">
  <node id="1" maintype="0" subtype="0"><name>Start</name><workspace><position x="80" y="60"/></workspace></node>
)";
    QByteArray net = "  <net id=\"1\">\n";
    for (int i = 0; i < programs; ++i) {
        const QByteArray id = QByteArray::number(i + 2), name = "p" + QByteArray::number(i);
        text += "  <stateblock id=\"" + id + "\" maintype=\"1\" subtype=\"0\"><name>" + name
                + "</name><param name=\"relative\">" + name + ".tsn</param><workspace><position x=\"300\" y=\""
                + QByteArray::number(60 + 100 * i) + "\"/></workspace></stateblock>\n";
        net += "    <slot nodeid=\"" + id + "\" channel=\"0\" position=\"1\" id=\"" + id + "\"/>\n";
        net += "    <line startid=\"" + QByteArray::number(programs + 2) + "\" endid=\"" + id + "\"/>\n";
    }
    net += "    <slot nodeid=\"1\" channel=\"0\" position=\"2\" id=\"" + QByteArray::number(programs + 2) + "\"/>\n";
    return text + net + "  </net>\n</model>\n";
}

bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// VmRSS of a process in MB; negative when it cannot be read.
double residentMb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1.0;
    const QRegularExpression rss(QStringLiteral("^VmRSS:\\s+(\\d+) kB"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = rss.match(QString::fromLatin1(status.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : -1.0;
}

// Waits for the simulator's first output line, its robot port.
QString simulatorPort(QProcess& sim)
{
    QByteArray out;
    for (int i = 0; i < 100 && !out.contains('\n'); ++i) {
        sim.waitForReadyRead(100);
        out += sim.readAllStandardOutput();
    }
    return QString::fromLatin1(out.left(out.indexOf('\n'))).trimmed();
}

void Soak(benchmark::State& state, Options o)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home")), runtime = dir.filePath(QStringLiteral("run"));
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    bool written = writeFile(home + QStringLiteral("/.tesview.ini"),
                             "<?xml version=\"1.0\"?>\n<Settings><networking imageport=\"0\"/></Settings>\n");
    QByteArray text = program();
    if (!o.program.isEmpty()) {
        QFile own(o.program);
        written = written && own.open(QIODevice::ReadOnly);
        text = own.readAll();
    }
    for (int i = 0; i < o.programs; ++i)
        written = written && writeFile(dir.filePath(QStringLiteral("p%1.tsn").arg(i)), text);
    const QString start = o.programs == 1 ? dir.filePath(QStringLiteral("p0.tsn")) : dir.filePath(QStringLiteral("all.tsn"));
    if (o.programs > 1)
        written = written && writeFile(start, chart(o.programs));
    if (!written) {
        state.SkipWithError("the programs could not be written");
        return;
    }

    QProcess sim;
    sim.start(o.bindir + QStringLiteral("/tesvaron-sim"), {QStringLiteral("--port"), QStringLiteral("0")});
    const QString port = simulatorPort(sim);
    if (port.isEmpty()) {
        state.SkipWithError("the simulator did not start");
        return;
    }
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":soak%1").arg(QCoreApplication::applicationPid()));
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.setWorkingDirectory(dir.path());
    app.start(o.bindir + QStringLiteral("/tesview"),
              {QStringLiteral("/ip:127.0.0.1:") + port, QStringLiteral("/autostart"), start});
    if (!app.waitForStarted()) {
        state.SkipWithError("TesView did not start");
        return;
    }
    const qint64 pid = app.processId();
    double warm = 0.0, end = 0.0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (int s = 0; s <= o.seconds; s += 10) {
            const qint64 wait = s * 1000LL - clock.elapsed();
            if (wait > 0)
                QThread::msleep(static_cast<unsigned long>(wait));
            const double rss = residentMb(pid);
            if (rss < 0 || app.state() != QProcess::Running) {
                state.SkipWithError("TesView ended during the run");
                break;
            }
            std::printf("%4d s  %.1f MB\n", s, rss);
            std::fflush(stdout);
            if (s == o.warmup)
                warm = rss;
            end = rss;
        }
    }
    app.terminate();
    if (!app.waitForFinished(5000))
        app.kill();
    sim.terminate();
    sim.waitForFinished(5000);
    state.counters["programs"] = o.programs;
    state.counters["rss_after_warmup_MB"] = warm;
    state.counters["rss_end_MB"] = end;
    state.counters["growth_MB"] = end - warm;
}

// Takes our own options out of argv before Google Benchmark sees it.
Options parseOptions(int& argc, char** argv)
{
    Options o;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--programs=", 11) == 0)
            o.programs = std::max(1, std::atoi(argv[i] + 11));
        else if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            o.seconds = std::max(10, std::atoi(argv[i] + 10));
        else if (std::strncmp(argv[i], "--program=", 10) == 0)
            o.program = QString::fromLocal8Bit(argv[i] + 10);
        else if (std::strncmp(argv[i], "--bindir=", 9) == 0)
            o.bindir = QString::fromLocal8Bit(argv[i] + 9);
        else if (std::strncmp(argv[i], "--warmup=", 9) == 0)
            o.warmup = std::max(0, std::atoi(argv[i] + 9));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    o.warmup = std::min(o.warmup / 10 * 10, o.seconds / 10 * 10);
    return o;
}

} // namespace

int main(int argc, char** argv)
{
    const Options o = parseOptions(argc, argv);
    // The flags are read before the application takes the locale from the environment, where a
    // decimal comma would refuse "0.01".
    benchmark::Initialize(&argc, argv);
    QCoreApplication app(argc, argv);
    const std::string name = "Soak/programs:" + std::to_string(o.programs) + "/seconds:" + std::to_string(o.seconds);
    benchmark::RegisterBenchmark(name.c_str(), Soak, o)->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

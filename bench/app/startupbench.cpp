// Start-up as a user meets it: the whole application connects to the simulated robot, runs a
// program that ends in its first cycle and quits (/autostart /closeonstop), beside a process that
// only shows and closes an empty main window. Both on the offscreen platform, one process per
// iteration.
// Run: build/bench/bench_startup --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// TESVIEW_BENCH_APP names another build's executable to time in place of this build's.
#include "support/simprocess.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// A home of its own in the temporary folder, gone with all the runs left in it: a settings file
// that lets the system choose the image port, and the single-instance socket and lock, which must
// not find another running instance.
class BenchHome
{
public:
    BenchHome() : _dir(QDir::temp().filePath(QStringLiteral("tesview-bench-XXXXXX")))
    {
        if (!_dir.isValid())
            return;
        _path = QFile::encodeName(_dir.path()).toStdString();
        std::ofstream(_path + "/.tesview.ini")
            << "<?xml version=\"1.0\"?>\n<Settings><networking imageport=\"0\"/></Settings>\n";
    }
    const std::string& path() const { return _path; }

private:
    QTemporaryDir _dir;
    std::string _path;
};

// Runs a program to its end; its exit status, or -1 when it could not run or was killed.
int runProcess(const std::vector<std::string>& args, const std::string& home)
{
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "HOME=" + home, "XDG_RUNTIME_DIR=" + home};
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("HOME=", 0) != 0
            && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0)
            env.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void runEach(benchmark::State& state, const std::vector<std::string>& args, const std::string& home)
{
    if (home.empty()) {
        state.SkipWithError("no home directory");
        return;
    }
    for (auto _ : state) {
        if (runProcess(args, home) != 0) {
            state.SkipWithError("the run failed");
            return;
        }
    }
}

void emptyMainWindow(benchmark::State& state)
{
    BenchHome home;
    runEach(state, {TESVIEW_BENCH_DIR "/bench_emptywindow"}, home.path());
}
BENCHMARK(emptyMainWindow)->UseRealTime()->Unit(benchmark::kMillisecond);

void startToFirstCycle(benchmark::State& state)
{
    SimProcess sim;
    BenchHome home;
    if (!sim.running()) {
        state.SkipWithError("no simulator");
        return;
    }
    const char* app = std::getenv("TESVIEW_BENCH_APP");
    runEach(state,
            {app ? app : TESVIEW_BIN_DIR "/tesview", "/ip:" + sim.address(), "/autostart", "/closeonstop",
             TESVIEW_EXAMPLES "/quickexit.tsn"},
            home.path());
}
BENCHMARK(startToFirstCycle)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

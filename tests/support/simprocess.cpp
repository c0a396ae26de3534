/*
 * Starts the simulator with its standard output on a pipe and learns its two ports from the first
 * two lines it prints. The constructor waits for both lines, so the ports are known when it
 * returns, and a descriptor limit is set only after them. When the pipe, the start, the reading or
 * the limit fails, _port stays or becomes 0 and running() is false. The destructor terminates the
 * child and reaps it.
 */
#include "support/simprocess.h"

#include <cerrno>
#include <csignal>
#include <dirent.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Counts the entries of the process's fd folder in /proc, without "." and ".."; -1 when the folder
// cannot be opened.
int openDescriptors(pid_t pid)
{
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return -1;
    int count = 0;
    while (const dirent* e = ::readdir(dir))
        count += e->d_name[0] != '.';
    ::closedir(dir);
    return count;
}

} // namespace

SimProcess::SimProcess(int spareDescriptors)
{
    int out[2];
    if (::pipe(out) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = std::string(TESVIEW_BIN_DIR) + "/tesvaron-sim";
    // The simulator watches this process: a test that dies without running its destructors (killed,
    // crashed, stopped by a sanitizer) leaves no simulator behind on its ports or on ctest's output.
    std::string parent = std::to_string(::getpid());
    char* argv[] = {program.data(), const_cast<char*>("--port"), const_cast<char*>("0"),
                    const_cast<char*>("--parent"), parent.data(), nullptr};
    if (::posix_spawn(&_pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
        _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    // This process has closed its write end by now, so a simulator that exits early gives end of
    // file at once instead of a ten-second wait.
    std::string second;
    if (_pid > 0 && readLine(out[0], _firstLine) && readLine(out[0], second)) {
        _port = static_cast<std::uint16_t>(std::stoul(_firstLine));
        // The port follows the first space: "x 40123" gives 40123. Without a space, npos + 1 wraps
        // to 0 and the whole line is parsed.
        _controlPort = static_cast<std::uint16_t>(std::stoul(second.substr(second.find(' ') + 1)));
        // Descriptors are numbered from the lowest free one, so the limit is what is open plus the spare.
        const int open = spareDescriptors > 0 ? openDescriptors(_pid) : 0;
        // With 12 descriptors open and 3 spare, the limit is 15, which allows the numbers 0 to 14.
        const rlimit limit{rlim_t(open + spareDescriptors), rlim_t(open + spareDescriptors)};
        if (spareDescriptors > 0 && (open < 0 || ::prlimit(_pid, RLIMIT_NOFILE, &limit, nullptr) != 0))
            _port = 0;
    }
    ::close(out[0]);
}

SimProcess::~SimProcess()
{
    if (_pid <= 0)
        return;
    ::kill(_pid, SIGTERM);
    int status = 0;
    // A signal may interrupt the wait; without the retry the child would stay a zombie.
    while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {}
}

bool SimProcess::readLine(int fd, std::string& line)
{
    line.clear();
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        char c;
        // One byte at a time, so nothing after the newline is taken from the pipe and lost to the
        // next call. The ten seconds apply to each byte.
        if (::poll(&p, 1, 10000) <= 0 || ::read(fd, &c, 1) != 1)
            return false;
        if (c == '\n')
            return true;
        line += c;
    }
}

std::string SimProcess::address() const
{
    return "127.0.0.1:" + std::to_string(_port);
}

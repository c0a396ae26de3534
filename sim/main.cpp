// tesvaron-sim: the simulated robot. Prints the robot port as its first line and the
// test-control port as its second, then serves until interrupted.
#include "simserver.h"

#include <atomic>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int)
{
    stopRequested = true;
}

void usage()
{
    std::puts("usage: tesvaron-sim [--port N] [--control-port N] [--bind IPV4] [--fps N] [--exit-on-shutdown]\n"
              "                    [--parent PID]\n"
              "  --port N            robot port (default 9180; 0 picks a free one)\n"
              "  --control-port N    test-control port on 127.0.0.1 (default: a free one)\n"
              "  --bind IPV4         address of the robot port (default 127.0.0.1)\n"
              "  --fps N             camera frames per second while images are requested (default 30)\n"
              "  --exit-on-shutdown  end when the client asks the robot to shut down\n"
              "  --parent PID        end when the process PID, which started the simulator, ends");
}

bool readNumber(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high;
}

bool parseArguments(int argc, char** argv, tessim::SimOptions& options, pid_t& parent)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        long value = 0;
        bool hasValue = i + 1 < argc;
        if (arg == "--exit-on-shutdown")
            options.exitOnShutdown = true;
        else if (arg == "--port" && hasValue && readNumber(argv[++i], 0, 65535, value))
            options.port = static_cast<std::uint16_t>(value);
        else if (arg == "--control-port" && hasValue && readNumber(argv[++i], 0, 65535, value))
            options.controlPort = static_cast<std::uint16_t>(value);
        else if (arg == "--fps" && hasValue && readNumber(argv[++i], 1, 100, value))
            options.cameraFps = static_cast<int>(value);
        else if (arg == "--parent" && hasValue && readNumber(argv[++i], 1, INT_MAX, value))
            parent = static_cast<pid_t>(value);
        else if (arg == "--bind" && hasValue)
            options.address = argv[++i];
        else
            return false;
    }
    return true;
}

// A test or script that is killed runs no clean-up, and a simulator left behind would keep its ports
// and the output its starter shared with it. Once the starter has gone, the simulator has been
// handed to another parent; that is all the watch needs to see.
class ParentWatch
{
public:
    explicit ParentWatch(pid_t parent)
    {
        if (parent > 0)
            _thread = std::thread([this, parent] { watch(parent); });
    }
    ~ParentWatch()
    {
        _done = true;
        if (_thread.joinable())
            _thread.join();
    }

private:
    void watch(pid_t parent)
    {
        while (!_done && !stopRequested) {
            if (::getppid() != parent)
                stopRequested = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::atomic<bool> _done{false};
    std::thread _thread;
};

} // namespace

int main(int argc, char** argv)
{
    tessim::SimOptions options;
    pid_t parent = 0;
    if (!parseArguments(argc, argv, options, parent)) {
        usage();
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const ParentWatch parentWatch(parent);
    tessim::SimServer server(options);
    std::string error;
    if (!server.listen(error)) {
        std::fprintf(stderr, "tesvaron-sim: %s\n", error.c_str());
        return 1;
    }
    std::printf("%u\ncontrol %u\n", server.port(), server.controlPort());
    std::fflush(stdout);
    server.run(stopRequested);
    return 0;
}

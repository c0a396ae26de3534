// tesvaron-sim: the simulated robot. Prints the robot port as its first line and the
// test-control port as its second, then serves until interrupted.
#include "simserver.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <unistd.h>

namespace {

std::atomic<bool> stopRequested{false};

void onSignal(int)
{
    stopRequested = true;
}

const char* const kUsage =
    "usage: tesvaron-sim [--port N] [--control-port N] [--bind IPV4] [--fps N] [--exit-on-shutdown]\n"
    "                    [--parent PID] [--help]\n"
    "  --port N            robot port (default 9180; 0 picks a free one)\n"
    "  --control-port N    test-control port on 127.0.0.1 (default: a free one)\n"
    "  --bind IPV4         address of the robot port (default 127.0.0.1)\n"
    "  --fps N             camera frames per second while images are requested (default 30)\n"
    "  --exit-on-shutdown  end when the client asks the robot to shut down\n"
    "  --parent PID        end when the process PID, which started the simulator, ends\n"
    "  --help              print this text and end\n";

struct Arguments
{
    tessim::SimOptions options;
    pid_t parent = 0;
    bool help = false;
};

bool readNumber(const char* text, long low, long high, long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && errno == 0 && value >= low && value <= high;
}

bool takesValue(const std::string& option)
{
    return option == "--port" || option == "--control-port" || option == "--bind" || option == "--fps"
        || option == "--parent";
}

// Why the value text of option is refused, naming both; empty when it is taken into arguments.
std::string applyValue(const std::string& option, const char* text, Arguments& arguments)
{
    const std::string given = option + " " + text + ": ";
    long value = 0;
    if (option == "--port" || option == "--control-port") {
        if (!readNumber(text, 0, 65535, value))
            return given + "not a port number";
        (option == "--port" ? arguments.options.port : arguments.options.controlPort) =
            static_cast<std::uint16_t>(value);
    } else if (option == "--fps") {
        if (!readNumber(text, 1, 100, value))
            return given + "not a number of frames from 1 to 100";
        arguments.options.cameraFps = static_cast<int>(value);
    } else if (option == "--parent") {
        if (!readNumber(text, 1, INT_MAX, value))
            return given + "not a process id";
        arguments.parent = static_cast<pid_t>(value);
    } else {
        in_addr address{};
        if (::inet_pton(AF_INET, text, &address) != 1)
            return given + "not an IPv4 address";
        arguments.options.address = text;
    }
    return {};
}

// Why the command line is refused, naming the argument; empty when every argument is taken.
std::string parseArguments(int argc, char** argv, Arguments& arguments)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            arguments.help = true;
        } else if (arg == "--exit-on-shutdown") {
            arguments.options.exitOnShutdown = true;
        } else if (!takesValue(arg)) {
            return "unknown option '" + arg + "'";
        } else if (i + 1 == argc) {
            return arg + ": needs a value";
        } else if (std::string error = applyValue(arg, argv[++i], arguments); !error.empty()) {
            return error;
        }
    }
    return {};
}

// The watch below ends the simulator as soon as its parent is another than the one named. Named
// wrong from the start, it would end some 20 ms after the ports were printed, with status 0, and a
// caller that read the port would find it refused. So a wrong parent is refused before we serve:
// the caller has to start the simulator itself, not through a shell or `timeout`.
std::string checkParent(pid_t parent)
{
    const pid_t actual = ::getppid();
    if (parent == 0 || parent == actual)
        return {};
    return "--parent " + std::to_string(parent) + ": not the parent of this process (its parent is "
        + std::to_string(actual) + ")";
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
    Arguments arguments;
    std::string refused = parseArguments(argc, argv, arguments);
    if (refused.empty() && arguments.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (refused.empty())
        refused = checkParent(arguments.parent);
    if (!refused.empty()) {
        std::fprintf(stderr, "tesvaron-sim: %s\n%s", refused.c_str(), kUsage);
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    const ParentWatch parentWatch(arguments.parent);
    tessim::SimServer server(arguments.options);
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

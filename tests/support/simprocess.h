#pragma once

#include <cstdint>
#include <string>
#include <sys/types.h>

// Runs tesvaron-sim from the build tree on free ports for one test and ends it afterwards, or
// with the test's process, however that ends.
class SimProcess
{
public:
    // With spareDescriptors, the simulator may open no more than that many descriptors beyond
    // those it holds once it listens.
    explicit SimProcess(int spareDescriptors = 0);
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    bool running() const { return _pid > 0 && _port != 0; }
    pid_t pid() const { return _pid; }
    std::uint16_t port() const { return _port; }
    std::uint16_t controlPort() const { return _controlPort; }
    // "127.0.0.1:PORT", as the application passes a robot address.
    std::string address() const;
    const std::string& firstLine() const { return _firstLine; }

private:
    bool readLine(int fd, std::string& line);

    pid_t _pid = -1;
    std::uint16_t _port = 0;
    std::uint16_t _controlPort = 0;
    std::string _firstLine;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The test-control channel of a running simulator: one command a line, one answer a line.
class SimControl
{
public:
    explicit SimControl(std::uint16_t port);
    ~SimControl();
    SimControl(const SimControl&) = delete;
    SimControl& operator=(const SimControl&) = delete;

    bool connected() const { return _fd >= 0; }
    // The answer line, or "" when the channel failed or no answer came within timeoutMs.
    std::string command(const std::string& line, int timeoutMs = 10000);
    // The numbers after "ok"; empty for an error answer.
    std::vector<double> values(const std::string& line);

private:
    int _fd = -1;
    std::string _pending;
};

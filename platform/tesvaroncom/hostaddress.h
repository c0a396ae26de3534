#pragma once

#include <cstdint>
#include <string>

namespace tesvaron {

// A robot address as the user gives it: "host", "host:port", "[v6-address]:port", or a bare
// IPv6 address (more than one colon means no port is given).
struct HostAddress
{
    std::string host;
    std::uint16_t port = 0;
};

// False for an empty host or a port that is not a decimal number from 1 to 65535.
bool parseHostAddress(const char* text, std::uint16_t defaultPort, HostAddress& address);

} // namespace tesvaron

/*
 * Splits an address typed by the user into host and port, without looking the name up. A leading
 * bracket is handled first; otherwise the number of colons decides whether the tail is a port.
 */
#include "hostaddress.h"

#include <algorithm>
#include <cctype>

namespace tesvaron {

namespace {

bool parsePort(const std::string& text, std::uint16_t& port)
{
    // Five digits at most keep std::stoul within range, and the digit test refuses the signs and
    // spaces it would accept.
    if (text.empty() || text.size() > 5
        || !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }))
        return false;
    unsigned long value = std::stoul(text);
    if (value < 1 || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

} // namespace

bool parseHostAddress(const char* text, std::uint16_t defaultPort, HostAddress& address)
{
    std::string s = text ? text : "";
    address.port = defaultPort;
    if (!s.empty() && s.front() == '[') {
        std::size_t close = s.find(']');
        if (close == std::string::npos)
            return false;
        // For "[::1]:8080" the bracket closes at index 4, which gives the host "::1" and the rest
        // ":8080".
        address.host = s.substr(1, close - 1);
        std::string rest = s.substr(close + 1);
        if (!rest.empty() && (rest.front() != ':' || !parsePort(rest.substr(1), address.port)))
            return false;
        return !address.host.empty();
    }
    std::size_t colon = s.find(':');
    // Exactly one colon splits: "robot:80" does, "::1" stays whole with the default port.
    if (colon != std::string::npos && s.find(':', colon + 1) == std::string::npos) {
        if (!parsePort(s.substr(colon + 1), address.port))
            return false;
        s.resize(colon);
    }
    address.host = s;
    return !address.host.empty();
}

} // namespace tesvaron

#pragma once

#include <string>

// What the robot tells about itself: "name:value" lines, a dash line and a free text about its
// camera. "not available" until the robot has sent it.
class TesvaronInfo
{
public:
    TesvaronInfo() = default;
    TesvaronInfo(std::string message, bool passiveMode);

    const std::string& message() const { return _message; }
    bool isPassiveMode() const { return _passiveMode; }

private:
    std::string _message = "not available";
    bool _passiveMode = false;
};

#pragma once

#include <string>

namespace tessim {

// The robot's self-description: version lines "name:value", a dash line, then its camera.
std::string robotInfoText();

} // namespace tessim

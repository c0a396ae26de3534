#pragma once

namespace tesvaron {

// Reads a channel name such as "DO3": the prefix followed by a decimal number below `count`,
// nothing else. Returns the number, or -1 for any other text (null included).
int parseChannelName(const char* name, const char* prefix, int count);

} // namespace tesvaron

/*
 * Turns a channel name into its index by matching the prefix and reading the digits after it.
 */
#include "channelname.h"

#include <cstring>

namespace tesvaron {

int parseChannelName(const char* name, const char* prefix, int count)
{
    if (!name)
        return -1;
    std::size_t prefixLength = std::strlen(prefix);
    if (std::strncmp(name, prefix, prefixLength) != 0)
        return -1;
    const char* digits = name + prefixLength;
    if (*digits == '\0' || (digits[0] == '0' && digits[1] != '\0'))
        return -1;
    long value = 0;
    for (const char* p = digits; *p; ++p) {
        // Testing value before each multiplication bounds it: with count 8, "DO123" reaches 12 and
        // stops at the 3.
        if (*p < '0' || *p > '9' || value >= count)
            return -1;
        value = value * 10 + (*p - '0');
    }
    return value < count ? static_cast<int>(value) : -1;
}

} // namespace tesvaron

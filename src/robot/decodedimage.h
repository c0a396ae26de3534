#pragma once

#include "kivcachedescriptor.h"

#include <cstdint>

// One image of the latest camera frame in one colour format, and how many camera blocks asked
// for it: the first takes it over, later ones get copies.
struct DecodedImage
{
    KIVCacheDescriptor descriptor;
    std::uint32_t useCount = 0;
};

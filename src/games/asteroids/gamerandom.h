#pragma once

#include <array>
#include <cstdint>

// The C library's rand() as the GNU C library computes it, started as an unseeded rand() starts,
// but owned by one game: every new field plays the same rocks and power-ups, whatever else in the
// program draws random numbers.
class GameRandom
{
public:
    GameRandom();

    // 0 to 2147483647, as rand().
    int next();
    // 0 to n - 1; 0 when n is not positive.
    int randInt(int n) { return n > 0 ? next() % n : 0; }
    // 0 to 1.
    double randDouble() { return next() / 2147483647.0; }

private:
    std::array<uint32_t, 34> m_ring{};
    unsigned m_position = 0;
};

#include "gamerandom.h"

namespace {

constexpr unsigned RING = 34;
constexpr int DISCARDED = 310;

} // namespace

// The additive feedback generator r[i] = r[i - 31] + r[i - 3], its first 31 values from the
// multiplicative generator 16807 * r mod (2^31 - 1) started at 1; the first 310 sums are skipped.
GameRandom::GameRandom()
{
    int64_t word = 1;
    m_ring[0] = 1;
    for (unsigned i = 1; i < 31; ++i) {
        word = (16807 * word) % 2147483647;
        m_ring[i] = static_cast<uint32_t>(word);
    }
    for (unsigned i = 31; i < RING; ++i)
        m_ring[i] = m_ring[i - 31];
    m_position = 0;
    for (int i = 0; i < DISCARDED; ++i)
        next();
}

int GameRandom::next()
{
    // Positions 31 and 3 back in a ring of 34.
    const uint32_t value = m_ring[(m_position + 3) % RING] + m_ring[(m_position + 31) % RING];
    m_ring[m_position] = value;
    m_position = (m_position + 1) % RING;
    return static_cast<int>(value >> 1);
}

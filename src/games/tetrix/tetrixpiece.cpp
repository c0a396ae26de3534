/*
 * Holds the seven shapes, turns them about their origin and supplies the random numbers that
 * choose them. A piece copies its squares from the table, so turning changes only that piece,
 * while the generator's state is shared by all pieces.
 */
#include "tetrixpiece.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int PIECETYPES[7][4][2] = {
    {{0, -1}, {0, 0}, {-1, 0}, {-1, 1}}, // skew
    {{0, -1}, {0, 0}, {1, 0}, {1, 1}},   // skew, mirrored
    {{0, -1}, {0, 0}, {0, 1}, {0, 2}},   // four in a line
    {{-1, 0}, {0, 0}, {1, 0}, {0, 1}},   // T
    {{0, 0}, {1, 0}, {0, 1}, {1, 1}},    // square
    {{-1, -1}, {0, -1}, {0, 0}, {0, 1}}, // L
    {{1, -1}, {0, -1}, {0, 0}, {0, 1}},  // L, mirrored
};

// The origin of this type is one of its corner squares, so a left turn would shift it up and a
// right turn sideways.
constexpr int SQUARE = 5;

} // namespace

void TetrixPiece::initialize(int type)
{
    m_type = type >= 1 && type <= 7 ? type : 1;
    for (int i = 0; i < 4; ++i) {
        m_coordinates[i][0] = PIECETYPES[m_type - 1][i][0];
        m_coordinates[i][1] = PIECETYPES[m_type - 1][i][1];
    }
}

void TetrixPiece::rotateLeft()
{
    if (m_type == SQUARE)
        return;
    // The square below the origin, (0, 1), goes to (1, 0) on its right: a counterclockwise turn,
    // since y runs downward.
    for (auto& square : m_coordinates) {
        const int x = square[0];
        square[0] = square[1];
        square[1] = -x;
    }
}

void TetrixPiece::rotateRight()
{
    if (m_type == SQUARE)
        return;
    for (auto& square : m_coordinates) {
        const int x = square[0];
        square[0] = -square[1];
        square[1] = x;
    }
}

void TetrixPiece::getCoord(int i, int& x, int& y) const
{
    x = m_coordinates[i][0];
    y = m_coordinates[i][1];
}

int TetrixPiece::getMinX() const
{
    return std::min({m_coordinates[0][0], m_coordinates[1][0], m_coordinates[2][0], m_coordinates[3][0]});
}

int TetrixPiece::getMaxX() const
{
    return std::max({m_coordinates[0][0], m_coordinates[1][0], m_coordinates[2][0], m_coordinates[3][0]});
}

int TetrixPiece::getMinY() const
{
    return std::min({m_coordinates[0][1], m_coordinates[1][1], m_coordinates[2][1], m_coordinates[3][1]});
}

int TetrixPiece::getMaxY() const
{
    return std::max({m_coordinates[0][1], m_coordinates[1][1], m_coordinates[2][1], m_coordinates[3][1]});
}

int TetrixPiece::randomValue(int n)
{
    s_randomSeed = s_randomSeed * 147.0;
    // Keeping only the fraction holds the seed below 1 and the result below n: 0.33333 * 147 =
    // 48.99951 leaves 0.99951, and 7 times that gives 6.
    s_randomSeed = s_randomSeed - std::trunc(s_randomSeed);
    return static_cast<int>(n * s_randomSeed);
}

// The seed is rounded to five decimals as "%1.5f" would print it (ties to even on the exact binary
// value), computed on integers so that the process's locale cannot change the decimal point.
void TetrixPiece::setRandomSeed(double seed)
{
    double value = std::isfinite(seed) ? std::fabs(seed) : 0.0;
    if (value >= 1.0)
        value -= std::trunc(value);
    // A value just below 1 can round up to 100000, which leaves a whole part of 1.
    const auto fifths = static_cast<long>(std::nearbyint(static_cast<double>(static_cast<float>(value)) * 100000.0));
    const long whole = fifths / 100000;
    long decimals = fifths % 100000;
    long raised = 0;
    for (long place = 10000; place >= 1; place /= 10) {
        int digit = static_cast<int>(decimals / place);
        decimals %= place;
        // Even digits go up by one and 9 is odd, so nothing carries: 0.5 becomes 50000, then
        // 51111, and the seed 0.51111.
        if (digit % 2 == 0)
            ++digit;
        raised += digit * place;
    }
    s_randomSeed = static_cast<double>(whole * 100000 + raised) / 100000.0;
}

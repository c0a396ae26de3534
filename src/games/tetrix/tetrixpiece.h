#pragma once

// One falling piece: its type (1 to 7) and four squares as offsets from the piece's origin, x to the
// right and y downward. All pieces share one small generator so that a game can be replayed from
// its seed.
class TetrixPiece
{
public:
    TetrixPiece() { setRandomType(); }
    explicit TetrixPiece(int type) { initialize(type); }

    void setRandomType() { initialize(randomValue(7) + 1); }
    // Any type outside 1 to 7 gives type 1.
    void initialize(int type);
    void rotateLeft();
    void rotateRight();

    int getType() const { return m_type; }
    void getCoord(int i, int& x, int& y) const;
    int getXCoord(int i) const { return m_coordinates[i][0]; }
    int getYCoord(int i) const { return m_coordinates[i][1]; }
    void setXCoord(int i, int x) { m_coordinates[i][0] = x; }
    void setYCoord(int i, int y) { m_coordinates[i][1] = y; }
    int getMinX() const;
    int getMaxX() const;
    int getMinY() const;
    int getMaxY() const;

    // 0 to n - 1 from the shared generator.
    static int randomValue(int n);
    // Every seed ends up with five odd decimals, so no seed runs the generator into zero.
    static void setRandomSeed(double seed);
    static double randomSeed() { return s_randomSeed; }

private:
    int m_type = 1;
    int m_coordinates[4][2] = {};

    static inline double s_randomSeed = 0.33333;
};

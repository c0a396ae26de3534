#pragma once

// A two-dimensional float vector, the value that vector slots carry. Angles are in degrees at the
// interface; the conversions use fixed single-precision factors so results match bit for bit.
class Vector
{
public:
    enum system_t { CARTESIAN = 0, POLAR = 1 };

    static constexpr float DEG2RAD = 0.01745329238474369f;
    static constexpr float RAD2DEG = 57.2957763671875f;

    Vector() = default;
    Vector(float a, float b, system_t system);
    Vector(const Vector&) = default;
    Vector& operator=(const Vector&) = default;

    static void copy(const Vector& from, Vector& to) { to = from; }

    float getX() const { return m_x; }
    float getY() const { return m_y; }
    void setX(float x) { m_x = x; }
    void setY(float y) { m_y = y; }
    void reset() { m_x = m_y = 0.0f; }

    bool operator==(const Vector& o) const { return m_x == o.m_x && m_y == o.m_y; }
    bool operator!=(const Vector& o) const { return !(*this == o); }

    Vector& operator+=(const Vector& o);
    Vector& operator-=(const Vector& o);
    Vector& operator*=(float f);
    Vector operator+(const Vector& o) const;
    Vector operator*(float f) const;

    static float scalarProduct(const Vector& a, const Vector& b);
    float length() const;
    float phiRad() const;
    float phi() const;

    void rotate(float degrees);
    void setLength(float len);
    void setPhi(float degrees);

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
};

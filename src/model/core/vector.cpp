/*
 * Does the arithmetic of a two-component float vector and converts between components and length
 * with angle. Only the components are stored, so length and angle are computed from them on each
 * call. The polar constructor builds on setLength and rotate, so a change to either also changes
 * polar values.
 */
#include "vector.h"

#include <cmath>

Vector::Vector(float a, float b, system_t system)
{
    if (system == CARTESIAN) {
        m_x = a;
        m_y = b;
        return;
    }
    // Gives setLength a direction to scale: polar (2, 90) becomes (2, 0) and is then turned to
    // about (0, 2).
    m_x = 1.0f;
    setLength(a);
    rotate(b);
}

Vector& Vector::operator+=(const Vector& o)
{
    m_x += o.m_x;
    m_y += o.m_y;
    return *this;
}

Vector& Vector::operator-=(const Vector& o)
{
    m_x -= o.m_x;
    m_y -= o.m_y;
    return *this;
}

Vector& Vector::operator*=(float f)
{
    m_x *= f;
    m_y *= f;
    return *this;
}

Vector Vector::operator+(const Vector& o) const
{
    Vector v(*this);
    return v += o;
}

Vector Vector::operator*(float f) const
{
    Vector v(*this);
    return v *= f;
}

float Vector::scalarProduct(const Vector& a, const Vector& b)
{
    return a.m_x * b.m_x + a.m_y * b.m_y;
}

float Vector::length() const
{
    // Squared in double, because a float component of 1e30 would overflow when squared.
    const double x = m_x;
    const double y = m_y;
    return static_cast<float>(std::sqrt(x * x + y * y));
}

float Vector::phiRad() const
{
    return std::atan2(m_y, m_x);
}

float Vector::phi() const
{
    return phiRad() * RAD2DEG;
}

void Vector::rotate(float degrees)
{
    const float rad = degrees * DEG2RAD;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    const float x = m_x * c - m_y * s;
    const float y = m_x * s + m_y * c;
    m_x = x;
    m_y = y;
}

void Vector::setLength(float len)
{
    if (len == 0.0f) {
        reset();
        return;
    }
    const float current = length();
    // A zero vector has no direction to keep, so the length goes along x.
    if (current == 0.0f) {
        m_x = len;
        m_y = 0.0f;
        return;
    }
    m_x = len * m_x / current;
    m_y = len * m_y / current;
}

void Vector::setPhi(float degrees)
{
    const double length = this->length();
    const double rad = static_cast<double>(degrees) * static_cast<double>(DEG2RAD);
    m_x = static_cast<float>(std::cos(rad) * length);
    m_y = static_cast<float>(length * std::sin(rad));
}

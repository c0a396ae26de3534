/*
 * Pins down, in single precision, how Vector builds itself from polar or Cartesian values,
 * measures angles in degrees, and does arithmetic and comparison.
 */
#include "core/vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Vector, PolarConstruction)
{
    const Vector up(2, 90, Vector::POLAR);
    // In single precision the cosine of 90 degrees comes out near -4.4e-8 rather than 0, and the
    // length 2 doubles that to -8.7e-8.
    EXPECT_NEAR(up.getX(), -8.7e-8, 1e-8);
    EXPECT_FLOAT_EQ(up.getY(), 2.0f);
    EXPECT_EQ(Vector(0, 45, Vector::POLAR), Vector());
    EXPECT_EQ(Vector(-1, 0, Vector::POLAR), Vector(-1, 0, Vector::CARTESIAN));
}

TEST(Vector, LengthAndDirection)
{
    // A zero vector lengthens along the positive x axis, matching its phi() of 0.
    Vector v;
    v.setLength(3);
    EXPECT_EQ(v, Vector(3, 0, Vector::CARTESIAN));
    Vector w(3, 4, Vector::CARTESIAN);
    EXPECT_FLOAT_EQ(w.length(), 5.0f);
    w.setLength(10);
    EXPECT_FLOAT_EQ(w.getX(), 6.0f);
    EXPECT_FLOAT_EQ(w.getY(), 8.0f);
    w.setLength(0);
    EXPECT_EQ(w, Vector());

    EXPECT_EQ(Vector().phi(), 0.0f);
    EXPECT_NEAR(Vector(-1, 0, Vector::CARTESIAN).phi(), 180.0f, 1e-4);
    EXPECT_FLOAT_EQ(Vector(1, 1, Vector::CARTESIAN).phi(), 45.0f);

    Vector r(1, 0, Vector::CARTESIAN);
    r.rotate(90);
    EXPECT_NEAR(r.getX(), -4.4e-8, 1e-8);
    EXPECT_FLOAT_EQ(r.getY(), 1.0f);

    Vector s(0, 5, Vector::CARTESIAN);
    s.setPhi(0);
    EXPECT_FLOAT_EQ(s.getX(), 5.0f);
    EXPECT_NEAR(s.getY(), 0.0f, 1e-6);
}

TEST(Vector, ArithmeticAndComparison)
{
    const Vector a(1, 2, Vector::CARTESIAN), b(3, 4, Vector::CARTESIAN);
    EXPECT_EQ(Vector::scalarProduct(a, b), 11.0f);
    EXPECT_EQ(a + b, Vector(4, 6, Vector::CARTESIAN));
    EXPECT_EQ(a * 2, Vector(2, 4, Vector::CARTESIAN));
    Vector c = b;
    c -= a;
    EXPECT_EQ(c, Vector(2, 2, Vector::CARTESIAN));

    // NaN is unequal even to itself, so both operators are checked.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector n(nan, 0, Vector::CARTESIAN);
    EXPECT_NE(n, n);
    EXPECT_FALSE(n == n);
}

TEST(Vector, AngleConstantsAreTheSinglePrecisionValues)
{
    EXPECT_EQ(Vector::DEG2RAD, 0.01745329238474369f);
    // The float nearest to 180/pi is one step higher, so a constant rounded afresh from that
    // quotient would fail here.
    EXPECT_EQ(double(Vector::RAD2DEG), 57.2957763671875);
}

/*
 * Checks the tolerance, interpolation, clamping and snapping helpers against literal expected
 * values. Many inputs sit at a boundary: just inside or outside a tolerance, in a range whose ends
 * coincide or run backwards, or halfway between two steps. The tests share no state.
 */
#include "framework/core/util/NumericUtilities.h"

#include <boost/math/policies/error_handling.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
TEST (Tolerance, FloatAndDoubleThresholds)
{
    EXPECT_TRUE (approximatelyEqualFloat (0.5f, 0.5f + 5.0e-7f));
    EXPECT_FALSE (approximatelyEqualFloat (0.5f, 0.5f + 2.0e-6f));
    // NaN compares false with everything, itself included, so two NaNs do not count as equal.
    EXPECT_FALSE (approximatelyEqualFloat (std::nanf (""), std::nanf ("")));

    EXPECT_TRUE (approximatelyEqualDouble (1.0, 1.0 + 9.0e-7));
    EXPECT_FALSE (approximatelyEqualDouble (1.0, 1.0 + 1.1e-6));
}

TEST (Interpolation, LerpInverseAndClamps)
{
    EXPECT_DOUBLE_EQ (lerp (1.5, 2.0, 4.0), 5.0);
    EXPECT_DOUBLE_EQ (lerpClamped (1.5, 2.0, 4.0), 4.0);
    EXPECT_DOUBLE_EQ (lerpClamped (-1.0, 2.0, 4.0), 2.0);
    EXPECT_DOUBLE_EQ (inverseLerp (3.0, 2.0, 4.0), 0.5);
    // A range of zero width gives 0.0 rather than the result of a division by zero.
    EXPECT_DOUBLE_EQ (inverseLerp (5.0, 2.0, 2.0), 0.0);
    EXPECT_DOUBLE_EQ (clampToRange (12.0, 10.0, 0.0), 10.0);
    EXPECT_DOUBLE_EQ (clampToRange (-1.0, 10.0, 0.0), 0.0);
}

struct SnapCase
{
    double v, a, b, interval, expected;
};

TEST (SnapToInterval, GridAnchoredAtTheFirstBound)
{
    // Steps count from a, even when a is the larger bound: from 10 down by 3 the grid is 10, 7, 4,
    // 1, so 7.4 lands on 7, while from 0 it lands on 6. The last step may be short: 9 to 10 has
    // its midpoint at 9.5.
    const SnapCase cases[] = {
        { 7.4, 0, 10, 3, 6 },                         // nearest step below the final partial step
        { 9.6, 0, 10, 3, 10 },                        // upper half of the final partial step
        { 9.4, 0, 10, 3, 9 },   { 7.4, 10, 0, 3, 7 }, // grid anchored at 10
        { -2, 0, 10, 3, 0 },                          // below the range
        { 12, 0, 10, 3, 10 },                         // above the range
        { 4.2, 0, 10, 0, 4.2 },                       // no grid
        { 1.5, 0, 10, 3, 3 },                         // halves away from zero
    };

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (snapToInterval (c.v, c.a, c.b, c.interval), c.expected)
            << c.v << " in " << c.a << ".." << c.b << " step " << c.interval;
}

TEST (SnapToInterval, StepCountThatIsNotFiniteThrows)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW (snapToInterval (5.0, 0.0, 10.0, nan), boost::math::rounding_error);
}

TEST (SnapToInterval, TinyIntervalsDoNotOverflowTheStepCount)
{
    // 0.3 / 1e-12 is 3e11 steps, more than a 32-bit int can hold.
    EXPECT_NEAR (snapToInterval (0.3, 0.0, 1.0, 1.0e-12), 0.3, 1.0e-11);
}

TEST (SnapNormalisedToInterval, SnapsThePointBetweenTheBounds)
{
    EXPECT_DOUBLE_EQ (snapNormalisedToInterval (0.74, 0, 10, 3), 6);
    EXPECT_DOUBLE_EQ (snapNormalisedToInterval (0.42, 0, 10, 0), 4.2);
    EXPECT_DOUBLE_EQ (snapNormalisedToInterval (2.0, 0, 10, 3), 10);
}

TEST (RoundToMultiple, TiesGoTowardPositiveInfinity)
{
    // -5 lies halfway between -10 and 0 and goes up to 0. A step of 0 leaves the value as it is.
    const std::tuple<int, int, int> cases[] = {
        { 5, 10, 10 }, { -5, 10, 0 }, { 4, 10, 0 }, { -6, 10, -10 }, { 0, 10, 0 }, { 23, 10, 20 }, { 7, 0, 7 },
    };

    for (const auto& [v, step, expected] : cases)
        EXPECT_EQ (roundToMultiple (v, step), expected) << v << " step " << step;

    // With offset 3 the grid is 3, 13, 23: 8 is halfway and goes up, 7 is nearer 3.
    EXPECT_EQ (snapToGrid (8, 10, 3), 13);
    EXPECT_EQ (snapToGrid (7, 10, 3), 3);
}
} // namespace

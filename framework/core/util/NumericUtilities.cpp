/*
 * Small pure helpers that compare, interpolate and snap numbers. The clamped and normalised forms
 * prepare their argument and hand it to the plain one, and snapToGrid moves the origin to zero,
 * rounds there and moves back.
 */
#include "framework/core/util/NumericUtilities.h"

#include <boost/math/special_functions/round.hpp>

#include <algorithm>
#include <cmath>

bool approximatelyEqualFloat (float a, float b) noexcept
{
    constexpr float tolerance = 1.0e-6f;
    return std::abs (a - b) < tolerance;
}

bool approximatelyEqualDouble (double a, double b) noexcept
{
    return std::abs (a - b) < 1.0e-6;
}

double lerp (double t, double a, double b) noexcept
{
    return a + (b - a) * t;
}

double lerpClamped (double t, double a, double b) noexcept
{
    return lerp (std::clamp (t, 0.0, 1.0), a, b);
}

double inverseLerp (double x, double a, double b) noexcept
{
    return a == b ? 0.0 : (x - a) / (b - a);
}

double clampToRange (double v, double a, double b) noexcept
{
    // std::clamp needs its lower bound first, so the bounds are sorted here.
    return std::clamp (v, std::min (a, b), std::max (a, b));
}

double snapToInterval (double v, double a, double b, double interval)
{
    const double lo = std::min (a, b);
    const double hi = std::max (a, b);

    if (v <= lo)
        return lo;

    if (v >= hi)
        return hi;

    // Tested after the bounds, so an interval of 0 still clamps v; it also keeps zero out of the
    // divisions below.
    if (interval == 0.0)
        return v;

    // Truncated in double precision: a step count beyond the int range must
    // not overflow a conversion.
    const double lastWholeStep = lo + interval * std::trunc ((hi - lo) / interval);

    // From 0 to 10 by 4 the last whole step is 8, so 9 gives 10 and 8.9 gives 8.
    if (v >= hi - (hi - lastWholeStep) / 2.0)
        return hi;

    // The grid is anchored at the first bound, even when it is the larger one.
    const double steps = boost::math::round ((v - a) / interval);
    // From 11 down to 0 by 4, 0.5 rounds to three steps, which is -1, and is clamped to 0.
    return std::clamp (a + steps * interval, lo, hi);
}

double snapNormalisedToInterval (double t, double a, double b, double interval)
{
    return snapToInterval (a + std::clamp (t, 0.0, 1.0) * (b - a), a, b, interval);
}

int roundToMultiple (int v, int step) noexcept
{
    if (step == 0)
        return v;

    int quotient = v / step;
    const int remainder = v % step;

    // With step 10, 15 gives 20, while -15 gives -10.
    if (v > 0 && remainder >= step / 2)
        ++quotient;
    else if (v < 0 && remainder < -(step / 2))
        --quotient;

    return step * quotient;
}

int snapToGrid (int v, int step, int origin) noexcept
{
    return roundToMultiple (v - origin, step) + origin;
}

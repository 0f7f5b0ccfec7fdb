/*
 * Maps normalised values through the scale curves and back. apply() places the curved value in the
 * range and hands enumerated scales to stepOf(), while invert() undoes only the curve, so callers
 * first bring a value to its place in the range.
 */
#include "framework/core/parameters/ParameterScale.h"

#include <algorithm>
#include <cmath>

namespace parameterscale
{
namespace
{
constexpr float oneThird = 0.33333334f;
}

int stepOf (float normalized, float max) noexcept
{
    const auto largest = static_cast<int> (max);
    // With max 3, 0..1 splits into four equal bands: 0.5 gives step 2, and 1.0 would give 4
    // without the cap.
    return std::min (largest, static_cast<int> (static_cast<float> (largest + 1) * normalized));
}

float apply (ParameterScale scale, float x, float min, float max) noexcept
{
    const auto span = max - min;
    switch (scale)
    {
        case linear: return min + span * x;
        case squared: return min + span * x * x;
        case squareRoot: return min + span * std::pow (x, 0.5f);
        case cubed: return min + span * x * x * x;
        case cubeRoot: return min + span * std::pow (x, oneThird);
        // The step is returned as it is; min plays no part.
        case enumerated: return static_cast<float> (stepOf (x, max));
        default: return 0.0f;
    }
}

float invert (ParameterScale scale, float t) noexcept
{
    switch (scale)
    {
        case squared: return std::pow (t, 0.5f);
        case squareRoot: return t * t;
        case cubed: return std::pow (t, oneThird);
        case cubeRoot: return t * t * t;
        default: return t;
    }
}

juce::String name (ParameterScale scale)
{
    // Indexed by the scale constants, so the order must match theirs.
    static const char* const names[] = { "null", "linear", "squared", "squareroot", "cubed", "cuberoot", "enum" };
    return scale >= null && scale <= enumerated ? juce::String (names[scale]) : juce::String();
}
}

#pragma once

#include <cmath>

// Thresholds and small helpers shared by the unit generators.
namespace unitmath
{
// A value, weight or target this close to 0 (or a weight this close to 1)
// counts as exactly 0 (or 1).
constexpr float zeroThreshold = 1e-6f;
// A control change this small recomputes nothing; a decayed output this small
// counts as silent.
constexpr float changeThreshold = 0.00004f;
// Added inside recursive loops to keep their state off denormal numbers.
constexpr float denormalGuard = 1e-8f;

// v inside 0 .. 1; NaN gives 0.
inline float clamp01 (float v) noexcept
{
    if (v >= 1.0f)
        return 1.0f;
    return v > 0.0f ? v : 0.0f;
}

// Where saturate starts to bend.
constexpr float saturationKnee = 2.0f;

// Tape-like saturation: a sample below 2 in magnitude passes with its bits
// unchanged; above, it rounds off towards 4 and never reaches beyond it.
// For |x| >= 2 it is 2 + 2 u / sqrt (1 + u^2) with u = (|x| - 2) / 2, which
// meets the straight line with the same slope and curvature, keeps rising,
// and maps an infinity to exactly 4. NaN stays NaN.
inline float saturate (float x) noexcept
{
    constexpr float knee = saturationKnee;
    const float magnitude = std::fabs (x);
    if (! (magnitude >= knee))
        return x;
    const float over = 0.5f * (magnitude - knee);
    // u / sqrt (1 + u^2) written as 1 / sqrt (1 + 1 / u^2): finite for every
    // u, 0 at the knee and 1 for an infinite input.
    const float rounded = knee + knee / std::sqrt (1.0f + 1.0f / (over * over));
    return std::copysign (rounded, x);
}
} // namespace unitmath

#pragma once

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
inline float clamp01(float v) noexcept
{
    if (v >= 1.0f)
        return 1.0f;
    return v > 0.0f ? v : 0.0f;
}
} // namespace unitmath

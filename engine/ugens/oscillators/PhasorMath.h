#pragma once

#include "engine/ugens/shared/UnitMath.h"

// Arithmetic shared by the phasors: the phase written for a sample is the
// phase before that sample's increment, and the increment never exceeds 0.5,
// so one subtraction always brings the phase back below 1.
namespace phasor
{
// A control change this small keeps the increment computed before.
using unitmath::changeThreshold;
constexpr float maxIncrement = 0.5f;

inline float clampIncrement (float increment) noexcept
{
    return increment > maxIncrement ? maxIncrement : increment;
}

inline float advance (float phase, float increment) noexcept
{
    phase += increment;
    return phase >= 1.0f ? phase - 1.0f : phase;
}

// Writes numSamples phases at a fixed increment (0 <= increment <= 0.5) and
// returns the advanced cursor. Every phase is the previous one advanced, as
// in a feedback loop's ticks: a product of the increment would round
// differently, and where a slice starts would show in the phase.
float* renderConstant (float* out, float& phase, float increment, int numSamples) noexcept;
} // namespace phasor

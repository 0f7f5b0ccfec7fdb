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

// Whether all numSamples steps from `phase` surely stay below 1. A sum
// below 1 rounds by at most 2^-25, so k steps end at most
// k × (increment + 2^-25) above the phase; one step is kept to spare.
inline bool sliceBelowOne (float phase, float increment, int numSamples) noexcept
{
    return phase >= 0.0f && increment >= 0.0f
           && 1.0 - phase >= (numSamples + 1.0) * (static_cast<double> (increment) + 0x1p-25);
}

// Writes the phases of steps from `from` to `to` that need no wrap test,
// four at a time, and returns the phase after them.
inline float stepsWithoutWrap (float* out, float p, float increment, int from, int to) noexcept
{
    int i = from;
    for (; i + 4 <= to; i += 4)
    {
        out[i] = p;
        p += increment;
        out[i + 1] = p;
        p += increment;
        out[i + 2] = p;
        p += increment;
        out[i + 3] = p;
        p += increment;
    }
    for (; i < to; ++i)
    {
        out[i] = p;
        p += increment;
    }
    return p;
}

// renderConstant for a slice that may wrap.
float* renderWrapping (float* out, float& phase, float increment, int numSamples) noexcept;

// Writes numSamples phases at a fixed increment (0 <= increment <= 0.5) and
// returns the advanced cursor. Every phase is the previous one advanced, as
// in a feedback loop's ticks: a product of the increment would round
// differently, and where a slice starts would show in the phase. Inline:
// most slices of a slow phasor stay below 1 and take one test.
inline float* renderConstant (float* out, float& phase, float increment, int numSamples) noexcept
{
    if (! sliceBelowOne (phase, increment, numSamples))
        return renderWrapping (out, phase, increment, numSamples);
    phase = stepsWithoutWrap (out, phase, increment, 0, numSamples);
    return out + numSamples;
}
} // namespace phasor

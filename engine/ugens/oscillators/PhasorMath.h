#pragma once

#include "engine/ugens/shared/UnitMath.h"

#include <xmmintrin.h>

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

// Four steps of each lane: lane k, holding the phase of step k, then holds
// that of step k + 4, summed one increment at a time as a lone phase is.
inline __m128 fourSteps (__m128 phases, __m128 step) noexcept
{
    phases = _mm_add_ps (phases, step);
    phases = _mm_add_ps (phases, step);
    phases = _mm_add_ps (phases, step);
    return _mm_add_ps (phases, step);
}

// Writes the phases of steps from `from` to `to` that need no wrap test and
// returns the phase after them. Four phases move on together, eight a pass:
// gathering phases summed one by one into a register cost the compiler's
// loop more in shuffles than the stores it saved.
inline float stepsWithoutWrap (float* out, float p, float increment, int from, int to) noexcept
{
    int i = from;
    if (i + 8 <= to)
    {
        const float p1 = p + increment;
        const float p2 = p1 + increment;
        const __m128 step = _mm_set1_ps (increment);
        __m128 phases = _mm_setr_ps (p, p1, p2, p2 + increment);
        for (; i + 8 <= to; i += 8)
        {
            _mm_storeu_ps (out + i, phases);
            phases = fourSteps (phases, step);
            _mm_storeu_ps (out + i + 4, phases);
            phases = fourSteps (phases, step);
        }
        p = _mm_cvtss_f32 (phases);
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

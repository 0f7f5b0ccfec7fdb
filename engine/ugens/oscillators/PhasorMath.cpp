#include "engine/ugens/oscillators/PhasorMath.h"

namespace phasor
{
namespace
{
// How many of the next steps from `phase` surely stay below 1, so that they
// need no wrap test (at most `limit`). A sum below 1 rounds by at most 2^-25,
// so k steps end at most k × (increment + 2^-25) above the phase.
int stepsBelowOne (float phase, float increment, int limit) noexcept
{
    if (! (phase >= 0.0f && phase < 1.0f && increment >= 0.0f))
        return 0;
    const double room = (1.0 - phase) / (static_cast<double> (increment) + 0x1p-25);
    if (room >= static_cast<double> (limit) + 1.0)
        return limit;
    return room >= 1.0 ? static_cast<int> (room) - 1 : 0;
}

// Whether all numSamples steps from `phase` surely stay below 1, by the
// same bound with one step to spare. Most slices of a slow phasor pass,
// and need neither the stretch arithmetic nor the wrap test.
bool sliceBelowOne (float phase, float increment, int numSamples) noexcept
{
    return phase >= 0.0f && increment >= 0.0f
           && 1.0 - phase >= (numSamples + 1.0) * (static_cast<double> (increment) + 0x1p-25);
}

// Steps that need no wrap test, four at a time.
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
} // namespace

float* renderConstant (float* out, float& phase, float increment, int numSamples) noexcept
{
    if (sliceBelowOne (phase, increment, numSamples))
    {
        phase = stepsWithoutWrap (out, phase, increment, 0, numSamples);
        return out + numSamples;
    }
    float p = phase;
    int i = 0;
    while (i < numSamples)
    {
        const int end = i + stepsBelowOne (p, increment, numSamples - i);
        p = stepsWithoutWrap (out, p, increment, i, end);
        i = end;
        // The step that may wrap, or every step while the stretch is short.
        if (i < numSamples)
        {
            out[i++] = p;
            p = advance (p, increment);
        }
    }
    phase = p;
    return out + numSamples;
}
} // namespace phasor
